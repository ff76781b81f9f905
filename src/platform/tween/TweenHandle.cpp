/*
 * Builder calls write straight into the tween's slot, and each one goes through Live first, so a
 * stale or empty handle changes nothing and still returns itself for the chain to go on.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/tween/Tween.h"

TweenHandle::TweenHandle(Tween& tween) : tween_(&tween), generation_(tween.generation) {}

Tween* TweenHandle::Live() const {
    // A reused slot fails on its generation: a handle given 4 finds 5 once the slot has been
    // released. Until that release the numbers still match, so `alive` has to be tested too.
    if (tween_ == nullptr || tween_->generation != generation_ || !tween_->alive) return nullptr;
    return tween_;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    if (Tween* tween = Live()) tween->delay = Tween::Seconds(seconds);
    return *this;
}

TweenHandle& TweenHandle::Ease(::Ease ease) {
    if (Tween* tween = Live()) tween->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::Loops(int cycles, LoopType type) {
    // Any negative count is stored as -1, so -3 is endless as well, while 5 stays 5.
    if (Tween* tween = Live()) {
        // Zero cycles would be a tween that never plays; it plays once, as an unlooped one.
        tween->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
        tween->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    if (Tween* tween = Live()) tween->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Live()) tween->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}
