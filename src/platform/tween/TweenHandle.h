#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class Tween;

// The builder a tween is set up through, right after it was made. It names the tween's slot and
// generation, so a handle kept after the tween ended (completed, killed, dropped with its target
// or by a scene load) does nothing and reads as inactive.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(Tween& tween);

    // Seconds of game time before the tween starts; its start values are read when it ends.
    TweenHandle& Delay(float seconds);
    TweenHandle& Ease(::Ease ease);
    // `cycles` cycles in all, -1 for endless. A Yoyo cycle is there and back (two legs).
    TweenHandle& Loops(int cycles, LoopType type = LoopType::Restart);
    // Every frame the tween advances: a Value tween passes its value, the others their eased
    // progress. The last call gets exactly the end value.
    TweenHandle& OnUpdate(std::function<void(float)> callback);
    // Right after the last update, in the same frame. A tween started from here counts its
    // delay from the moment this one ended, so chains keep their period.
    TweenHandle& OnComplete(std::function<void()> callback);

    // Waiting for its delay or running.
    bool IsActive() const;

  private:
    Tween* Live() const;

    Tween* tween_ = nullptr;
    std::uint32_t generation_ = 0;
};
