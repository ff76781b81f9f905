#pragma once

#include <glm/glm.hpp>

#include "platform/view/CameraView.h"

// The main camera: the view the camera system computed at the end of the last frame.
class Camera {
  public:
    // Pixels of the 1080x1920 portrait screen from the bottom-left; z is the distance in front
    // of the camera (negative behind it). Nothing is clipped.
    static glm::vec3 WorldToScreenPoint(const glm::vec3& world);
    static const CameraView& View();
};
