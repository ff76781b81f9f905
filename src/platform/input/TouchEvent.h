#pragma once

#include <glm/vec2.hpp>

// One change of the primary touch, stamped with the game time it happened at.
struct TouchEvent {
    double time = 0.0;
    bool pressed = false;
    // In the 1080x1920 portrait frame, from the bottom-left.
    glm::vec2 position{540.0f, 960.0f};
};
