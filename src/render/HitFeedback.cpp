/*
 * Turns the hit effect's own play state into feedback on screen. Observe runs first each frame: it
 * notes the time, drops a hint that a press has answered, and looks for a fresh burst near the
 * object the live camera looks at. Shake and AddOverlay then only read the moment and the flag it
 * left, so they change nothing.
 */
#include "render/HitFeedback.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/canvas/Rect.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/VirtualCamera.h"
#include "render/SceneIndex.h"

namespace {

// A burst this close to the one the camera looks at is that couple's own fall.
constexpr float kOwnBurst = 2.5f;
constexpr float kShakeMetres = 0.18f;
constexpr float kShakeHertz = 22.0f;
constexpr float kFlashAlpha = 0.55f;
// Low in the frame, over the track behind the couple, clear of the buttons and the counter.
constexpr Rect kHintRect{{90.0f, 560.0f}, {990.0f, 700.0f}};
constexpr float kHintHeight = 76.0f;

}  // namespace

void HitFeedback::Observe(const Engine& engine, const SceneIndex& index) {
    now_ = Time::time;
    if (engine.ActiveScene() != scene_) {
        scene_ = engine.ActiveScene();
        // A hit this far in the past lies beyond both time windows, so a new scene starts with no
        // shake or flash left from the last one.
        hitAt_ = lastBurst_ = -1e9;
        hinting_ = false;
    }
    // This runs before the scan below, so a press in the frame of a new hit cannot clear that
    // hit's hint.
    if (hinting_ && Input::GetTouchDown() && now_ > hitAt_) hinting_ = false;
    const VirtualCamera* live = engine.cameras().live();
    const GameObject* target = live != nullptr ? live->lookAt.get() : nullptr;
    if (target == nullptr) return;
    // The stored places index the entries of one layout, so they are gathered again whenever the
    // layout number changes.
    if (engine.layout() != layout_) {
        effects_.clear();
        for (const std::uint32_t at : index.drawn()) {
            if (!index.entries()[at].effects.empty()) effects_.push_back(at);
        }
        layout_ = engine.layout();
    }
    const glm::vec3 couple = target->transform.position();
    for (const std::uint32_t at : effects_) {
        const SceneIndex::Entry& entry = index.entries()[at];
        const GameObject* object = entry.object;
        if (!object->activeInHierarchy()) continue;
        const ParticleSystem* effect = entry.effects.front();
        if (effect->preset != ParticlePreset::Hit || !effect->isPlaying()) continue;
        // The start time stays the same while a burst plays: seen at 12.1 with 0.1 played, it
        // began at 12.0, as it did a frame earlier. The small margin below absorbs rounding.
        const double began = now_ - effect->playTime();
        if (began <= lastBurst_ + 1e-6) continue;
        if (glm::distance(object->transform.position(), couple) > kOwnBurst) continue;
        lastBurst_ = began;
        hitAt_ = now_;
        hinting_ = true;
    }
}

glm::vec3 HitFeedback::Shake(const glm::quat& rotation) const {
    const double since = now_ - hitAt_;
    if (since < 0.0 || since >= kShakeSeconds) return glm::vec3(0.0f);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const float fade = 1.0f - static_cast<float>(since / kShakeSeconds);
    const float phase = glm::two_pi<float>() * kShakeHertz * static_cast<float>(since);
    // At the first instant the sine is 0 and the cosine 1, so the eye jumps 0.18 straight up;
    // halfway, at 0.175 s, the reach is 0.09.
    return kShakeMetres * fade * (right * std::sin(phase) + up * std::cos(phase * 1.3f));
}

void HitFeedback::AddOverlay(const UiBuilder& ui, std::vector<UiVertex>& out) const {
    const double since = now_ - hitAt_;
    if (since >= 0.0 && since < kFlashSeconds) {
        const float alpha = kFlashAlpha * (1.0f - static_cast<float>(since / kFlashSeconds));
        ui.AddImage(Rect{{0.0f, 0.0f}, {1080.0f, 1920.0f}}, glm::vec4(1.0f, 1.0f, 1.0f, alpha),
                    UiBuilder::kPlain, 1.0f, out);
    }
    if (!hinting_) return;
    // Breathes twice a second, so it catches the eye without covering the race.
    const float pulse =
        0.5f + 0.5f * std::sin(glm::two_pi<float>() * 2.0f * static_cast<float>(now_));
    const glm::vec2 grow = (kHintRect.max - kHintRect.min) * (0.04f * pulse);
    const Rect rect{kHintRect.min - grow, kHintRect.max + grow};
    ui.AddImage(rect, glm::vec4(0.1f, 0.1f, 0.16f, 0.55f + 0.2f * pulse), UiBuilder::kPill, 1.0f,
                out);
    ui.AddText(rect, kHint, kHintHeight * (1.0f + 0.06f * pulse), TextAlignment::Center,
               glm::vec4(1.0f, 0.92f, 0.3f, 1.0f), out);
}
