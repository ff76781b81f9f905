#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/sound/SoundCue.h"

class Engine;
class SoundOutput;

// What the window front end hears of the game: game events by name, particle effects as they
// start and buttons as they fire, each turned into a cue for the output. The gameplay never
// knows it exists. The mute choice is a stored setting, so it outlives the run.
class SoundCues {
  public:
    // Without an output the cues are only recorded, which is all a test needs.
    explicit SoundCues(SoundOutput* output = nullptr);

    // The cue a game event (as "Class.event") sounds, if any.
    static std::optional<SoundCue> CueFor(std::string_view event);

    void OnEvent(std::string_view event);
    // After every frame: explosions and confetti that began playing, a button let go, and the
    // results panel, unlock bar and claim button coming into view.
    void Observe(Engine& engine);
    void Play(SoundCue cue);

    bool muted() const { return muted_; }
    void SetMuted(bool muted);
    void ToggleMuted() { SetMuted(!muted_); }

    // Every cue that sounded (or would have, with no device), oldest first; none while muted.
    const std::vector<SoundCue>& played() const { return played_; }

  private:
    struct Seen {
        std::weak_ptr<const void> life;
        double startedAt = 0.0;
    };
    struct Shown {
        std::weak_ptr<const void> life;
        bool shown = false;
    };

    void ObserveEffects(Engine& engine);
    void ObserveButtons(Engine& engine);
    void ObserveResults(Engine& engine);
    bool Repeats(SoundCue cue) const;

    SoundOutput* output_;
    bool muted_ = false;
    bool buttonHeld_ = false;
    bool claimHeld_ = false;
    std::map<const void*, Seen> effects_;
    std::map<const void*, Shown> shown_;
    std::vector<SoundCue> played_;
    std::vector<std::int64_t> playedFrame_;
    std::vector<double> playedAt_;
};
