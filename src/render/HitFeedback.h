#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "render/UiBuilder.h"

class Engine;
class SceneIndex;

// What a player feels of a knock-down of the couple the camera looks at, told by the hit effect
// that bursts beside it: the view shakes for a moment, the screen flashes white, and until the
// next press a pulsing hint says that a finger held through the fall has to lift and press again.
// The game's rules never hear of it: it is drawn from what the scene shows.
class HitFeedback {
  public:
    static constexpr const char* kHint = "MANTÉN PARA CORRER";
    static constexpr double kShakeSeconds = 0.35;
    static constexpr double kFlashSeconds = 0.25;

    // Once for every frame the game plays, drawn or not.
    void Observe(const Engine& engine, const SceneIndex& index);

    // Metres to move the eye by, along the right and up of its `rotation`.
    glm::vec3 Shake(const glm::quat& rotation) const;
    void AddOverlay(const UiBuilder& ui, std::vector<UiVertex>& out) const;

    bool hinting() const { return hinting_; }

  private:
    double now_ = 0.0;
    double hitAt_ = -1e9;
    // When the newest burst seen began, so one burst counts once however long it plays.
    double lastBurst_ = -1e9;
    int scene_ = -1;
    bool hinting_ = false;
    // Where in the index the objects with an effect are, as of the engine's `layout_`: few
    // objects of a scene have one.
    std::vector<std::uint32_t> effects_;
    std::uint64_t layout_ = 0;
};
