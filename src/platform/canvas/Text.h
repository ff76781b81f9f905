#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/canvas/TextAlignment.h"
#include "platform/scene/Component.h"

// A text label drawn inside its element's rectangle.
class Text final : public Component {
  public:
    std::string text;
    // Reference pixels; the element's scale applies on top.
    int fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    glm::vec4 color{1.0f};
};
