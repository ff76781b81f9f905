#pragma once

#include "platform/scene/Component.h"
#include "platform/view/ParticlePreset.h"

// A particle effect as the game sees it: whether it plays, and for how long it has. The
// particles themselves are the renderer's business, drawn from the preset and the play time.
class ParticleSystem : public Component {
  public:
    // Play at Start, and again every time the effect is activated after that.
    bool playOnAwake = true;
    ParticlePreset preset = ParticlePreset::Hit;
    // Seconds one play lasts unless it loops.
    float duration = 1.0f;
    bool loop = false;
    // How much bigger than its object the effect is drawn: a hit effect the game shrinks to a
    // fifth of its copy still has to burst at a size a phone shows.
    float size = 1.0f;

    // From the beginning, also when already playing. Does nothing while the effect is inactive.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds since the current play began; 0 when not playing.
    double playTime() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};
