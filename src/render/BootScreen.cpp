#include "render/BootScreen.h"

#include <algorithm>

#include "platform/canvas/Rect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace {

constexpr int kBootScene = 0;
constexpr glm::vec4 kBackdrop{0.98f, 0.55f, 0.18f, 1.0f};
constexpr glm::vec4 kBand{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kTitleColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kTrough{0.35f, 0.12f, 0.05f, 0.55f};
constexpr glm::vec4 kFill{1.0f, 0.96f, 0.55f, 1.0f};
constexpr Rect kScreen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
// A lighter band across the middle carries the name, read at a glance on a small screen.
constexpr Rect kBandRect{{0.0f, 980.0f}, {1080.0f, 1300.0f}};
constexpr Rect kTitleRect{{60.0f, 1040.0f}, {1020.0f, 1240.0f}};
constexpr float kTitleHeight = 190.0f;
constexpr Rect kTroughRect{{190.0f, 640.0f}, {890.0f, 700.0f}};
// The fill sits inside the trough with a rim of its dark showing round it.
constexpr float kRim = 8.0f;

}  // namespace

void BootScreen::Observe(const Engine& engine) {
    now_ = Time::time;
    if (engine.ActiveScene() != scene_) {
        scene_ = engine.ActiveScene();
        bootedAt_ = now_;
    }
    showing_ = scene_ == kBootScene;
}

float BootScreen::progress() const {
    return static_cast<float>(std::clamp((now_ - bootedAt_) / kLoadSeconds, 0.0, 1.0));
}

void BootScreen::AddOverlay(const UiBuilder& ui, std::vector<UiVertex>& out) const {
    if (!showing_) return;
    ui.AddImage(kScreen, kBackdrop, UiBuilder::kPlain, 1.0f, out);
    ui.AddImage(kBandRect, kBand, UiBuilder::kPlain, 1.0f, out);
    ui.AddText(kTitleRect, kTitle, kTitleHeight, TextAlignment::Center, kTitleColour, out);
    ui.AddImage(kTroughRect, kTrough, UiBuilder::kPill, 1.0f, out);
    // A sliver shows from the first frame, so the bar reads as a bar before it moves.
    const float fill = std::max(progress(), 0.04f);
    const Rect inner{kTroughRect.min + glm::vec2(kRim), kTroughRect.max - glm::vec2(kRim)};
    ui.AddImage(inner, kFill, UiBuilder::kPill, fill, out);
}
