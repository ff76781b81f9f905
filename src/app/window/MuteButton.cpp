#include "app/window/MuteButton.h"

#include <glm/geometric.hpp>

#include "app/sound/SoundCues.h"
#include "app/window/PointerInput.h"
#include "flow/Intro.h"
#include "flow/TapToStartPrueba.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

bool IsMuteKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_m;
}

// The start gates of both flows of levels, active, as the level's start screen shows them.
const Component* StartGate(const Engine& engine) {
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (const Component* gate = object->GetComponent<TapToStartPrueba>()) return gate;
        if (const Component* gate = object->GetComponent<Intro>()) return gate;
    }
    return nullptr;
}

}  // namespace

bool MuteButton::Handle(const SDL_Event& event, const PointerInput& pointer) {
    bool toggles = IsMuteKey(event);
    if (!toggles && shown()) {
        const std::optional<glm::vec2> at = pointer.PressAt(event);
        toggles = at && glm::distance(*at, kCentre) <= kReach;
    }
    if (toggles) cues_.ToggleMuted();
    return toggles;
}

void MuteButton::Observe(const Engine& engine) {
    // A gate lives as long as its scene (it only switches itself off): once it is gone, a scene
    // was loaded, and the new one is looked at afresh.
    if (gate_) return;
    gate_ = StartGate(engine);
}

std::optional<SpeakerIcon> MuteButton::icon() const {
    if (!shown()) return std::nullopt;
    return SpeakerIcon{kCentre, kRadius, cues_.muted()};
}
