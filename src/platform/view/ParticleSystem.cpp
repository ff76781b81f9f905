#include "platform/view/ParticleSystem.h"

#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

namespace {

// The same tolerance as every other timed end of the game, so a play of s seconds ends in the
// frame a wait of s seconds would.
constexpr double kDueSlack = 1e-6;

}  // namespace

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = Time::time;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    return loop || Time::time < startedAt_ + duration - kDueSlack;
}

double ParticleSystem::playTime() const {
    return isPlaying() ? Time::time - startedAt_ : 0.0;
}

void ParticleSystem::OnEnable() {
    // The first activation plays at Start instead, so that whatever is created with the effect
    // can still clear playOnAwake in its own Awake.
    if (started() && playOnAwake) Play();
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

namespace {

const bool registeredParticleSystem =
    RegisterComponent<ParticleSystem>("ParticleSystem", [](auto& type) {
        type.Optional("playOnAwake", &ParticleSystem::playOnAwake);
        type.Optional("preset", &ParticleSystem::preset);
        type.Optional("duration", &ParticleSystem::duration).Positive();
        type.Optional("loop", &ParticleSystem::loop);
        type.Optional("size", &ParticleSystem::size).Positive();
        type.Operation("Play", &ParticleSystem::Play);
        type.Operation("Stop", &ParticleSystem::Stop);
    });

}  // namespace
