/*
 * Both calls read the view held by the current engine's camera system.
 */
#include "platform/view/Camera.h"
#include "platform/view/CameraSystem.h"

#include "platform/scene/Engine.h"

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) {
    return View().WorldToScreenPoint(world);
}

const CameraView& Camera::View() {
    return Engine::Current().cameras().view();
}
