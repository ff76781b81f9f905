/*
 * Contact with the player's layer and the `Salpicar` operation both start the same routine, which
 * waits and then plays the particle system.
 */
#include "obstacles/SalpicaduraDeLodo.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"

void SalpicaduraDeLodo::Awake() {
    _controllerSalpicadura = Salpicadura;
    // Both references name the same particle system, so clearing the flag here leaves the routine
    // to start it.
    if (_controllerSalpicadura) _controllerSalpicadura->playOnAwake = false;
}

void SalpicaduraDeLodo::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != Capa::Jugador) return;
    Debug::Log("Colision");
    StartRoutine(Delay(0.0f));
}

void SalpicaduraDeLodo::Salpicar(float delay) {
    StartRoutine(Delay(delay));
}

Routine SalpicaduraDeLodo::Delay(float delay) {
    co_await Wait(delay);
    // Tested after the wait, since the reference may have become empty meanwhile.
    if (Salpicadura) Salpicadura->Play();
}

namespace {

const bool registeredSalpicaduraDeLodo =
    RegisterComponent<SalpicaduraDeLodo>("SalpicaduraDeLodo", [](auto& type) {
        type.Required("Salpicadura", &SalpicaduraDeLodo::Salpicadura);
        type.Operation("Salpicar", &SalpicaduraDeLodo::Salpicar);
    });

}  // namespace
