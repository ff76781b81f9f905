#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/canvas/Fraction.h"
#include "platform/scene/Component.h"

// A coloured picture filling its element's rectangle.
class Image final : public Component {
  public:
    glm::vec4 color{1.0f};
    // A picture the renderer knows by name ("circle", "rounded", "bar" ...); none draws a plain
    // rectangle.
    std::string sprite;
    // How much of the picture shows, filled from the left (the unlock bar).
    Fraction fillAmount = 1.0f;
};
