/*
 * Adds a pickup's value to the level's money when an object on the Jugador layer touches it, then
 * tells listeners and destroys the pickup.
 */
#include "ui/Dinero.h"

#include "core/Capas.h"
#include "core/SumarDinero.h"
#include "core/ValoresEstaticos.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"

void Dinero::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != Capa::Jugador) return;
    ValoresEstaticos::DineroEnElNivel = SumarDinero(ValoresEstaticos::DineroEnElNivel, valor);
    Debug::Log("Dinero recogido");
    // Raised after the total is updated, so a listener reading DineroEnElNivel finds this pickup
    // included.
    dineroRecogido.Raise(valor);
    // Marked now, it hears no further contact: a pickup counts once.
    Destroy(&gameObject());
}

namespace {

const bool registeredDinero = RegisterComponent<Dinero>("Dinero", [](auto& type) {
    type.Required("valor", &Dinero::valor).Positive().AtMost(Dinero::kValorMaximo);
    type.template RequiresOnObject<Collider>("Collider");
});

}  // namespace
