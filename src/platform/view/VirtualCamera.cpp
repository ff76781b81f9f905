/*
 * Works out where a level's camera stands and which way it looks. Awake hands the camera to the
 * engine's camera system, and ComputeView derives a fresh view from the current transforms: first
 * the eye's position, then the rotation from that position. It stores nothing between calls.
 */
#include "platform/view/VirtualCamera.h"
#include "platform/view/CameraSystem.h"

#include <cmath>

#include "platform/scene/SceneServices.h"
#include "platform/scene/TypeBuilder.h"

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The turn about world up that takes -Z to the horizontal part of `forward`.
glm::quat HeadingFrame(const glm::vec3& forward) {
    // Forward (0, 0, -1) gives angle 0; forward (1, 0, 0) gives -90 degrees, which turns -Z to +X.
    return glm::angleAxis(std::atan2(-forward.x, -forward.z), kUp);
}

}  // namespace

void VirtualCamera::Awake() {
    gameObject().engine().cameras().Register(*this);
}

CameraView VirtualCamera::ComputeView() const {
    CameraView view;
    view.position = EyePosition();
    view.rotation = EyeRotation(view.position);
    view.fieldOfView = fieldOfView;
    return view;
}

glm::vec3 VirtualCamera::EyePosition() const {
    const GameObject* target = follow.get();
    if (target == nullptr) return transform().position();
    glm::quat frame = HeadingFrame(target->transform.forward());
    glm::vec3 local = offset;
    if (orbit) {
        frame = frame * glm::angleAxis(glm::radians(heading), kUp);
        // The offset's horizontal length becomes the radius: (3, 2, 4) gives (0, 2, 5). Its
        // sideways direction is dropped, as the heading alone sets the angle.
        local = {0.0f, offset.y, glm::length(glm::vec2(offset.x, offset.z))};
    }
    return target->transform.position() + frame * local;
}

glm::quat VirtualCamera::EyeRotation(const glm::vec3& eye) const {
    const GameObject* target = lookAt.get();
    if (target == nullptr) return transform().rotation();
    const glm::vec3 toTarget = target->transform.position() - eye;
    const float distance = glm::length(toTarget);
    // With the eye on its target there is no direction to look in, and the division below would
    // blow up, so the camera's own rotation stands in.
    if (distance < 1e-5f) return transform().rotation();
    const glm::vec3 direction = toTarget / distance;
    // Looking straight down (or up) keeps the screen's top toward world -Z.
    const bool vertical = glm::length(glm::cross(direction, kUp)) < 1e-4f;
    return glm::quatLookAt(direction, vertical ? glm::vec3(0.0f, 0.0f, -1.0f) : kUp);
}

namespace {

const bool registeredVirtualCamera =
    RegisterComponent<VirtualCamera>("VirtualCamera", [](auto& type) {
        type.Optional("priority", &VirtualCamera::priority);
        type.Optional("follow", &VirtualCamera::follow);
        type.Optional("lookAt", &VirtualCamera::lookAt);
        type.Optional("offset", &VirtualCamera::offset);
        type.Optional("fieldOfView", &VirtualCamera::fieldOfView).Positive();
        type.Optional("orbit", &VirtualCamera::orbit);
        type.Optional("heading", &VirtualCamera::heading);
    });

}  // namespace
