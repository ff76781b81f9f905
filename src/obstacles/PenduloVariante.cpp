/*
 * Advances the shared swing step directly in each physics step and applies the turn to the local
 * rotation.
 */
#include "obstacles/PenduloVariante.h"

#include <glm/gtc/quaternion.hpp>

#include "obstacles/PasoPendulo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

void PenduloVariante::FixedUpdate() {
    // With a phase length of 1 the factor 1 - timer falls to about zero, so the turn dies away
    // before phase 1 reverses it.
    const float angulo = PasoPendulo(timer, phase, speed, Time::deltaTime, 1.0f);
    transform().localRotation *= glm::angleAxis(glm::radians(angulo), glm::vec3(0, 0, 1));
}

namespace {

const bool registeredPenduloVariante = RegisterComponent<PenduloVariante>(
    "PenduloVariante", [](auto& type) { type.Optional("speed", &PenduloVariante::speed); });

}  // namespace
