/*
 * Turns what happens in the game into sound cues and passes them to the output, if there is one.
 * Named events go through a fixed table, while Observe compares the engine's objects with what it
 * remembered from the previous look to find effects, buttons and results parts that changed. All
 * of them end in Play, which drops cues while muted and cues that repeat too soon, and records the
 * rest. Observe has to run once per frame, because a button's release is told from the state of
 * the frame before.
 */
#include "app/sound/SoundCues.h"
#include "platform/input/Input.h"

#include <utility>

#include "app/sound/SoundOutput.h"
#include "platform/canvas/Button.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/view/ParticleSystem.h"
#include "ui/BotonClaimNow.h"
#include "ui/SliderPose.h"
#include "ui/UIFinal.h"

namespace {

// 1 = sound on, the default.
constexpr const char* kSoundKey = "sonido";
// Every rival that arrives, and a finale's end, would each sound again otherwise.
constexpr double kEndingGap = 3.0;

// Names must match exactly; an event that is not listed is silent.
constexpr std::pair<std::string_view, SoundCue> kEventCues[] = {
    {"JugadorPrueba.golpeObstaculo", SoundCue::Knockdown},
    {"Dinero.dineroRecogido", SoundCue::Money},
    {"MovJugadorPrueba.seTiraPorElTobogan", SoundCue::Slide},
    {"MovJugadorPrueba.onLlegoPiscina", SoundCue::Splash},
    {"Piscina.terminoNivel", SoundCue::Win},
    {"Bailarines.terminoNivel", SoundCue::Win},
    {"EnemigosPrueba.llegoAlaMeta", SoundCue::Loss},
    {"Enemigos.llegoAlaMeta", SoundCue::Loss},
    {"Jugador.llegoMeta", SoundCue::Finish},
    {"Bailarines.porcentaje", SoundCue::Fill},
};

bool IsEnding(SoundCue cue) {
    return cue == SoundCue::Win || cue == SoundCue::Loss;
}

}  // namespace

// Only a stored 0 mutes; with nothing stored the default of 1 leaves the sound on, and the music
// starts here.
SoundCues::SoundCues(SoundOutput* output)
    : output_(output), muted_(Prefs::GetInt(kSoundKey, 1) == 0) {
    if (output_ != nullptr) output_->SetMusic(!muted_);
}

std::optional<SoundCue> SoundCues::CueFor(std::string_view event) {
    for (const auto& [name, cue] : kEventCues) {
        if (name == event) return cue;
    }
    return std::nullopt;
}

void SoundCues::OnEvent(std::string_view event) {
    if (std::optional<SoundCue> cue = CueFor(event)) Play(*cue);
}

// Looks back from the newest cue and stops at the first one 3 s old or older. The same cue twice
// in one frame is a repeat, and so is any ending soon after another: a Win at 10.0 silences a Loss
// at 12.5 but not one at 13.0.
bool SoundCues::Repeats(SoundCue cue) const {
    for (std::size_t i = played_.size(); i-- > 0;) {
        // Older than any repeat rule reaches: so is everything before it.
        if (Time::time - playedAt_[i] >= kEndingGap) break;
        if (played_[i] == cue && playedFrame_[i] == Time::frameCount) return true;
        // The first time test keeps a cue stamped later than the present clock from silencing a
        // new ending.
        if (IsEnding(cue) && IsEnding(played_[i]) && Time::time >= playedAt_[i] &&
            Time::time - playedAt_[i] < kEndingGap) {
            return true;
        }
    }
    return false;
}

// The three lists grow together, since Repeats reads them by one index. A dropped cue is not
// recorded, so it does not lengthen the gap.
void SoundCues::Play(SoundCue cue) {
    if (muted_ || Repeats(cue)) return;
    played_.push_back(cue);
    playedFrame_.push_back(Time::frameCount);
    playedAt_.push_back(Time::time);
    if (output_ != nullptr) output_->Play(cue);
}

// Only the music is switched at the output: a cue already sounding plays to its end.
void SoundCues::SetMuted(bool muted) {
    muted_ = muted;
    Prefs::SetInt(kSoundKey, muted ? 0 : 1);
    if (output_ != nullptr) output_->SetMusic(!muted);
}

void SoundCues::Observe(Engine& engine) {
    ObserveEffects(engine);
    ObserveButtons(engine);
    ObserveResults(engine);
}

// The results screen has no events of its own: its parts sound as they come into view.
void SoundCues::ObserveResults(Engine& engine) {
    // The records are keyed by address. Dropping those whose component is gone keeps a new
    // component at the same address from inheriting the old state.
    for (auto it = shown_.begin(); it != shown_.end();) {
        it = it->second.life.expired() ? shown_.erase(it) : std::next(it);
    }
    // Sounds only on a change from hidden to visible. The first look just records the state, so a
    // part already in view when first met stays silent.
    const auto watch = [this](const Component& key, const GameObject& part, SoundCue cue) {
        const bool now = part.activeInHierarchy();
        auto [seen, added] = shown_.try_emplace(&key, Shown{key.Life(), now});
        if (!added && now && !seen->second.shown) Play(cue);
        seen->second.shown = now;
    };
    for (const auto& object : engine.objects()) {
        if (const auto* results = object->GetComponent<UIFinal>()) {
            // The record belongs to the UIFinal component, but the visibility watched is that of
            // its panel.
            if (const GameObject* panel = results->panel.get()) {
                watch(*results, *panel, SoundCue::Results);
            }
        }
        if (const auto* bar = object->GetComponent<SliderPose>()) {
            watch(*bar, *object, SoundCue::Fill);
        }
        if (const auto* claim = object->GetComponent<BotonClaimNow>()) {
            watch(*claim, *object, SoundCue::Unlock);
        }
    }
}

// Unlike the results parts, an effect sounds the first time it is seen playing, as it may have
// been created already running.
void SoundCues::ObserveEffects(Engine& engine) {
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = it->second.life.expired() ? effects_.erase(it) : std::next(it);
    }
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy()) continue;
        const ParticleSystem* effect = object->GetComponent<ParticleSystem>();
        if (effect == nullptr || !effect->isPlaying()) continue;
        SoundCue cue = SoundCue::Explosion;
        if (effect->preset == ParticlePreset::Confetti) {
            cue = SoundCue::Confetti;
        } else if (effect->preset != ParticlePreset::Explosion) {
            continue;
        }
        // The start is the clock less the time played: 0.5 s into a play at 12.0 gives 11.5.
        // Playing the effect again gives a later start.
        const double startedAt = Time::time - effect->playTime();
        auto [seen, added] = effects_.try_emplace(effect, Seen{effect->Life(), startedAt});
        // A play that began since the last look: a new copy, or the same effect played again.
        if (added || seen->second.startedAt != startedAt) Play(cue);
        seen->second.startedAt = startedAt;
    }
}

void SoundCues::ObserveButtons(Engine& engine) {
    // A button still held at the end of the last frame and let go in this one has fired.
    if (buttonHeld_ && engine.input().up()) Play(claimHeld_ ? SoundCue::Claim : SoundCue::Button);
    buttonHeld_ = false;
    claimHeld_ = false;
    for (const auto& object : engine.objects()) {
        const Button* button = object->GetComponent<Button>();
        if (button == nullptr || !button->pressed()) continue;
        buttonHeld_ = true;
        claimHeld_ = claimHeld_ || object->GetComponent<BotonClaimNow>() != nullptr;
    }
}
