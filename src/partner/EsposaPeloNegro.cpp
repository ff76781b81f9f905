/*
 * Hooks this variant's own selection event to the inherited pose change; the base OnEnable calls
 * the hook among its other subscriptions.
 */
#include "partner/EsposaPeloNegro.h"

#include "flow/CheckBoton.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeBuilder.h"

void EsposaPeloNegro::EscucharSeleccion() {
    Listen(CheckBoton::onSeleccionEsposaPeloNegro, &EsposaPeloNegro::CambioDePosePeloNegro);
}

namespace {

const bool registeredEsposaPeloNegro =
    RegisterComponent<EsposaPeloNegro>("EsposaPeloNegro", [](auto& type) {
        // The base class uses the joint and the body without a null check, so both must be on the
        // object.
        type.template RequiresOnObject<FixedJoint>("FixedJoint");
        type.template RequiresOnObject<Rigidbody>("Rigidbody");
        type.Required("poses", &EsposaPeloNegro::poses).MinLength(1);
    });

}  // namespace
