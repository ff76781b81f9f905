#pragma once

#include <glm/vec2.hpp>

// The front end's mute button as the renderer draws it over the game's UI: a dark disc with a
// white speaker on it, whose sound waves give way to a cross while the sound is off. In the
// 1080x1920 frame, from the bottom-left.
struct SpeakerIcon {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    bool muted = false;
};
