/*
 * Each physics step starts its own routine, which waits and then advances the shared timer and
 * phase by one step and turns the object.
 */
#include "obstacles/Pendulo.h"

#include <glm/gtc/quaternion.hpp>

#include "obstacles/PasoPendulo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

void Pendulo::FixedUpdate() {
    // Routines overlap while they wait: with a 1 second delay and 0.02 second steps, about 50 are
    // pending at once.
    StartRoutine(IniciarMovimiento(_delay));
}

Routine Pendulo::IniciarMovimiento(float delay) {
    co_await Wait(delay);
    const float angulo = PasoPendulo(timer, phase, speed, Time::fixedDeltaTime, 0.5f);
    transform().localRotation *= glm::angleAxis(glm::radians(angulo), glm::vec3(0, 0, 1));
}

namespace {

const bool registeredPendulo = RegisterComponent<Pendulo>("Pendulo", [](auto& type) {
    type.Optional("speed", &Pendulo::speed);
    type.Optional("_delay", &Pendulo::_delay).NonNegative();
});

}  // namespace
