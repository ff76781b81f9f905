#pragma once

#include <glm/vec2.hpp>

// Where an element hangs in its parent's rectangle, as fractions 0..1 of it from the
// bottom-left. Equal corners make one anchor point; corners apart stretch the element with
// the parent.
struct Anchors {
    glm::vec2 min{0.5f};
    glm::vec2 max{0.5f};
};
