#pragma once

#include <vector>

#include "render/UiBuilder.h"

class Engine;

// What the boot scene shows while it gets the first level ready: the game's name over a warm
// backdrop and a loading bar that fills over the boot's wait, so a phone shows the game from its
// first frame instead of black and then an empty sky.
class BootScreen {
  public:
    static constexpr const char* kTitle = "CARRERA";
    // The boot scene loads the first level after this much game time.
    static constexpr double kLoadSeconds = 1.5;

    // Once for every frame the game plays, drawn or not.
    void Observe(const Engine& engine);

    void AddOverlay(const UiBuilder& ui, std::vector<UiVertex>& out) const;

    bool showing() const { return showing_; }
    // The share of the loading bar filled, 0 to 1.
    float progress() const;

  private:
    double now_ = 0.0;
    double bootedAt_ = 0.0;
    int scene_ = -1;
    bool showing_ = false;
};
