#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

class GameObject;
class Object;

// Every running tween of the scene, advanced in step 7 of a frame in the order they started.
// Tweens live in fixed blocks that are never moved, so a callback may start or stop tweens
// while its own tween is being advanced; freed slots are reused, so a running game allocates
// nothing.
class TweenSystem {
  public:
    TweenSystem() = default;
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Advance();
    // A scene load ends every tween of the old scene.
    void Clear();

    // A new tween that drives `target` (none for a value) and lives as long as `subject`. Its
    // delay counts from now, or, inside a completion callback, from the end of the tween that
    // completed. One made during Advance is first advanced in the next frame.
    Tween& Create(TweenKind kind, GameObject* target, const Object& subject, float duration);
    // Stops, without completing them, the tweens that live with `subject`.
    void Kill(const Object* subject);
    // Tweens waiting for their delay or running.
    std::size_t ActiveCount() const;
    // The tweens that drive an object and are still waiting for their delay: what the objects
    // are about to do, for those that draw them.
    void Waiting(std::vector<const Tween*>& out) const;

  private:
    Tween& Acquire();
    void Release(Tween& tween);
    void Step(Tween& tween, double now);
    // Marks it for the next Compact, which frees its slot.
    void End(Tween& tween);
    void Complete(Tween& tween);
    // Frees what ended during the pass and appends what was made during it.
    void Compact();

    std::vector<std::unique_ptr<Tween[]>> blocks_;
    std::vector<Tween*> free_;
    // In the order they were made.
    std::vector<Tween*> running_;
    std::vector<Tween*> incoming_;
    bool advancing_ = false;
    bool ended_ = false;
    // While a completion runs: the end time of the tween completing.
    bool completing_ = false;
    double completedAt_ = 0.0;
};
