#pragma once

#include <vector>

#include "app/sound/SoundCue.h"

// Makes every sound of the game from oscillators and noise: mono samples in [-1, 1] at
// kSampleRate. The same call always gives the same samples, so nothing is stored on disk.
class Synth {
  public:
    static constexpr int kSampleRate = 44100;

    static std::vector<float> Make(SoundCue cue);
    // A light tune meant to repeat: its end leads back into its start without a click.
    static std::vector<float> MusicLoop();
};
