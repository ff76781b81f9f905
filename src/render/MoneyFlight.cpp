/*
 * Plays a short flight over the UI for each bill taken. Hear only counts events; Observe, once a
 * frame, turns the count into flights that store a start time and a start point, and drops those
 * that are over. Pop and AddOverlay work out everything else from a flight's age: AddOverlay draws
 * it until it lands, and Pop swells the counter just after.
 */
#include "render/MoneyFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/CameraView.h"
#include "platform/view/VirtualCamera.h"
#include "render/SceneIndex.h"

namespace {

// Bills hang this high over the course, where the runner's hands meet them.
constexpr float kBillHeight = 0.8f;
// The bill's size on the frame as it leaves, and as it lands on the coin.
constexpr glm::vec2 kLeaving{150.0f, 84.0f};
constexpr glm::vec2 kLanding{80.0f, 46.0f};
// The same greens as the bills on the course.
constexpr glm::vec4 kNote{0.25f, 0.8f, 0.35f, 1.0f};
constexpr glm::vec4 kFrame{0.6f, 0.93f, 0.62f, 1.0f};
constexpr glm::vec4 kSeal{0.1f, 0.48f, 0.2f, 1.0f};

Rect Around(glm::vec2 centre, glm::vec2 size) {
    return Rect{centre - size * 0.5f, centre + size * 0.5f};
}

// The first enabled image with the coin sprite, in drawn order, marks the counter; null when none
// is drawn, and both callers have an answer for that.
const GameObject* Coin(const std::vector<GameObject*>& drawn, const SceneIndex& index) {
    for (const GameObject* object : drawn) {
        const Image* image = index.Of(*object).image;
        if (image != nullptr && image->enabled() && image->sprite == "coin") return object;
    }
    return nullptr;
}

}  // namespace

void MoneyFlight::Hear(std::string_view event) {
    if (event == kTaken) ++heard_;
}

void MoneyFlight::Observe(const Engine& engine) {
    now_ = Time::time;
    if (engine.ActiveScene() != scene_) {
        scene_ = engine.ActiveScene();
        // Start times and points belong to the old scene, and so do events heard but not yet
        // turned into flights.
        flights_.clear();
        heard_ = 0;
    }
    // A flight is kept for 0.75 s, longer than its 0.45 s in the air, because Pop still reads its
    // landing time for the last 0.3 s.
    flights_.erase(
        std::remove_if(flights_.begin(), flights_.end(),
                       [this](const Flight& f) { return now_ - f.at > kFlySeconds + kPopSeconds; }),
        flights_.end());
    if (heard_ == 0) return;
    // Only the runner takes bills, and the camera of the race looks at it.
    const VirtualCamera* live = engine.cameras().live();
    const GameObject* runner = live != nullptr ? live->lookAt.get() : nullptr;
    // It leaves from where the player saw it and flies on the screen, whatever the camera does.
    glm::vec2 from(CameraView::kScreenWidth * 0.5f, CameraView::kScreenHeight * 0.5f);
    if (runner != nullptr) {
        const glm::vec3 seen = engine.cameras().view().WorldToScreenPoint(
            runner->transform.position() + glm::vec3(0.0f, kBillHeight, 0.0f));
        // Without a runner, or when the projected z is not positive, the bill leaves from the
        // middle of the frame.
        if (seen.z > 0.0f) from = glm::vec2(seen);
    }
    // Bills heard since the last frame share one start time and point, so they fly as one picture.
    // The loop leaves the count at zero for the next frame.
    for (; heard_ > 0; --heard_)
        flights_.push_back({now_, from});
}

glm::vec2 MoneyFlight::Target(const std::vector<GameObject*>& drawn, const SceneIndex& index) {
    if (const GameObject* coin = Coin(drawn, index)) {
        if (const RectTransform* rect = index.Of(*coin).rect) return rect->ScreenRect().center();
    }
    return {RectTransform::kFrameWidth - 120.0f, RectTransform::kFrameHeight - 160.0f};
}

glm::vec2 MoneyFlight::Where(const Flight& flight, glm::vec2 target) const {
    const float t = static_cast<float>(std::clamp((now_ - flight.at) / kFlySeconds, 0.0, 1.0));
    const glm::vec2 start = flight.from;
    // Slow off the hands, fast into the counter, on a bow that turns left of the straight way.
    const float eased = t * t * (3.0f - 2.0f * t) * 0.4f + t * t * 0.6f;
    const glm::vec2 way = target - start;
    // At right angles to the way and 18% of its length. The sine is zero at both ends, so the bow
    // never moves the start or the landing. Halfway in time, eased is 0.5 * 0.4 + 0.25 * 0.6 =
    // 0.35, with the bow at its widest.
    const glm::vec2 side = glm::vec2(-way.y, way.x) * 0.18f;
    return start + way * eased + side * std::sin(glm::pi<float>() * t);
}

UiPop MoneyFlight::Pop(const std::vector<GameObject*>& drawn, const SceneIndex& index) const {
    // Progress of the latest landing, from 0 to 1, where 1 means no pop. Taking the smallest lets
    // a new landing restart the pop while an older one is still fading.
    float newest = 1.0f;
    for (const Flight& flight : flights_) {
        const double since = now_ - flight.at - kFlySeconds;
        if (since >= 0.0 && since < kPopSeconds)
            newest = std::min(newest, static_cast<float>(since / kPopSeconds));
    }
    if (newest >= 1.0f) return {};
    const GameObject* coin = Coin(drawn, index);
    if (coin == nullptr) return {};
    // The coin's parent is preferred when it has a rect, so that what sits beside the coin can
    // swell with it.
    const GameObject* counter =
        coin->parent() != nullptr && index.Of(*coin->parent()).rect != nullptr ? coin->parent()
                                                                               : coin;
    // Half a sine wave: size 1 at the landing, 1.35 after 0.15 s, and back to 1 at the end, so
    // there is no jump.
    return {counter, 1.0f + kPopGrowth * std::sin(glm::pi<float>() * newest)};
}

void MoneyFlight::AddOverlay(const UiBuilder& ui, const std::vector<GameObject*>& drawn,
                             const SceneIndex& index, std::vector<UiVertex>& out) const {
    if (flights_.empty()) return;
    const glm::vec2 target = Target(drawn, index);
    for (const Flight& flight : flights_) {
        const double since = now_ - flight.at;
        // Landed flights are still in the list for Pop, but have no bill left to draw.
        if (since >= kFlySeconds) continue;
        const float t = static_cast<float>(since / kFlySeconds);
        const glm::vec2 size = kLeaving + (kLanding - kLeaving) * t;
        const glm::vec2 at = Where(flight, target);
        ui.AddImage(Around(at, size), kNote, UiBuilder::kRounded, 1.0f, out);
        ui.AddImage(Around(at, size * glm::vec2(0.78f, 0.66f)), kFrame, UiBuilder::kRounded, 1.0f,
                    out);
        ui.AddImage(Around(at, glm::vec2(size.y * 0.5f)), kSeal, UiBuilder::kCircle, 1.0f, out);
    }
}
