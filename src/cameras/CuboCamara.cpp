/*
 * Turns the offset from the pivot about the vertical axis, then turns the object by the same step,
 * so it keeps the same side towards the pivot.
 */
#include "cameras/CuboCamara.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

void CuboCamara::Update() {
    const glm::vec3 centro = pivot->transform.position();
    // Scaled by the frame time: at 1/60 s the step is a third of a degree.
    const glm::quat giro =
        glm::angleAxis(glm::radians(20.0f * Time::deltaTime), glm::vec3(0.0f, 1.0f, 0.0f));
    Transform& propio = transform();
    propio.SetPosition(centro + giro * (propio.position() - centro));
    propio.SetRotation(giro * propio.rotation());
}

namespace {

const bool registeredCuboCamara = RegisterComponent<CuboCamara>(
    "CuboCamara", [](auto& type) { type.Required("pivot", &CuboCamara::pivot); });

}  // namespace
