#pragma once

#include <glm/vec2.hpp>

// An axis-aligned rectangle of the 1080x1920 portrait frame, in pixels from the bottom-left.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so an element shrunk to nothing (a popup at scale 0) holds no point, and a
    // point on the edge two neighbours share belongs to one of them.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};
