#pragma once

#include <glm/vec2.hpp>

// Where the 1080x1920 portrait frame lands in a window of any shape: as large as fits, centred,
// with bars on the two sides that are left over. Window coordinates run from the top-left (as
// SDL gives them); frame coordinates from the bottom-left (as the game reads them).
class Letterbox {
  public:
    Letterbox(float windowWidth, float windowHeight);

    // The frame's rectangle in the window, from the window's bottom-left (as glViewport wants).
    glm::vec2 origin() const { return origin_; }
    glm::vec2 size() const { return size_; }
    // Window units per frame pixel.
    float scale() const { return scale_; }

    // A point in the bars lands on the nearest edge of the frame: a touch there still counts.
    glm::vec2 WindowToFrame(glm::vec2 windowPoint) const;

  private:
    float windowHeight_;
    float scale_;
    glm::vec2 size_;
    glm::vec2 origin_;
};
