/*
 * Connects this variant's selection event to the pose change it inherits, and registers the
 * component with what the base class needs.
 */
#include "partner/Esposa.h"

#include "flow/CheckBoton.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeBuilder.h"

void Esposa::EscucharSeleccion() {
    Listen(CheckBoton::onSeleccionEsposa, &Esposa::CambioDePose);
}

namespace {

const bool registeredEsposa = RegisterComponent<Esposa>("Esposa", [](auto& type) {
    type.template RequiresOnObject<FixedJoint>("FixedJoint");
    type.template RequiresOnObject<Rigidbody>("Rigidbody");
    // Awake indexes `poses` even when the stored pose falls back to 0.
    type.Required("poses", &Esposa::poses).MinLength(1);
});

}  // namespace
