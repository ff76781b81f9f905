#include "partner/Esposa.h"

#include "flow/CheckBoton.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeBuilder.h"

void Esposa::SuscribirSeleccion(bool suscribir) {
    if (suscribir) {
        CheckBoton::onSeleccionEsposa.Subscribe(this, &Esposa::CambioDePose);
    } else {
        CheckBoton::onSeleccionEsposa.Unsubscribe(this, &Esposa::CambioDePose);
    }
}

namespace {

const bool registered = RegisterComponent<Esposa>("Esposa", [](auto& type) {
    type.template RequiresOnObject<FixedJoint>("FixedJoint");
    type.template RequiresOnObject<Rigidbody>("Rigidbody");
    type.Required("poses", &Esposa::poses).MinLength(1);
});

}  // namespace
