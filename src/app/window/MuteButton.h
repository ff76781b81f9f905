#pragma once

#include <optional>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/scene/Object.h"
#include "render/SpeakerIcon.h"

class Component;
class Engine;
class PointerInput;
class SoundCues;

// The window's own mute switch. The M key works at any time; on a level's screen (from the
// moment a scene with a start gate is up, through its race, until another scene is loaded) a
// round speaker button under the money counter does the same. Both toggle the choice the sound cues
// store. A press on the button is the front end's alone: the game never sees it, so it neither
// starts the race nor taps one of the game's buttons.
class MuteButton {
  public:
    // In the 1080x1920 frame: right-aligned with the money counter, just below it, and above
    // the tap-to-start sign.
    static constexpr glm::vec2 kCentre{985.0f, 1615.0f};
    static constexpr float kRadius = 55.0f;
    // A little more than is drawn, for a fingertip.
    static constexpr float kReach = 70.0f;

    explicit MuteButton(SoundCues& cues) : cues_(cues) {}

    // True when the event was the switch's own (the M key, a press on the button while it is
    // up): it must then not reach the game.
    bool Handle(const SDL_Event& event, const PointerInput& pointer);
    // After every frame: a new scene with a start gate puts the button up.
    void Observe(const Engine& engine);

    bool shown() const { return static_cast<bool>(gate_); }
    // What the renderer draws, while the button is up.
    std::optional<SpeakerIcon> icon() const;

  private:
    SoundCues& cues_;
    Ref<const Component> gate_;
};
