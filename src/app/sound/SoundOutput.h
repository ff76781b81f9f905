#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sound/SoundCue.h"

// The sounds made at start-up, mixed into SDL's audio device. Until Open succeeds (and always in
// headless runs and tests, which never call it) there is no device and playing is silent; the
// mixing itself works the same either way.
class SoundOutput {
  public:
    // No device yet, and no sound made: making them all is a good share of the game's start,
    // so they are made when first needed (opening the device, or a test's first Play or Mix).
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts SDL's audio and the device. Empty on success; otherwise what failed, and the
    // output stays silent.
    std::string Open();
    bool open() const { return device_ != 0; }

    void Play(SoundCue cue);
    void SetMusic(bool on);
    // While the game is away everything holds where it is and goes on from there on return.
    void SetPaused(bool paused);

    // Adds up what plays into `out` and moves on by `frames` samples. The device's thread
    // calls it; tests call it directly to hear what would come out.
    void Mix(float* out, int frames);

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t next = 0;
    };

    void Make();
    void Lock();
    void Unlock();

    std::array<std::vector<float>, kSoundCueCount> cues_;
    std::vector<float> music_;
    std::size_t musicNext_ = 0;
    bool musicOn_ = false;
    // Enough for a knock-down, a pickup and a button at once; past that the oldest gives way.
    std::array<Voice, 8> voices_{};
    std::size_t oldest_ = 0;
    bool made_ = false;
    std::uint32_t device_ = 0;
    bool started_ = false;
};
