/*
 * Supplies the selection event that steps this variant's pose and registers the component; the
 * rest of its behaviour is inherited.
 */
#include "partner/EsposaRubia.h"

#include "flow/CheckBoton.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeBuilder.h"

void EsposaRubia::EscucharSeleccion() {
    Listen(CheckBoton::onSeleccionEsposaRubia, &EsposaRubia::CambioDePoseRubia);
}

namespace {

const bool registeredEsposaRubia = RegisterComponent<EsposaRubia>("EsposaRubia", [](auto& type) {
    type.template RequiresOnObject<FixedJoint>("FixedJoint");
    type.template RequiresOnObject<Rigidbody>("Rigidbody");
    // With an empty list the base class would clamp the last pose to an upper bound of -1.
    type.Required("poses", &EsposaRubia::poses).MinLength(1);
});

}  // namespace
