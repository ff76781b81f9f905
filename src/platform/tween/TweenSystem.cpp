#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {

constexpr std::size_t kBlockSize = 256;
// Frame times are multiples of dt rounded to doubles: a frame this close to the end of a delay,
// a leg or the whole tween is on it (the rule of every wait of the engine).
constexpr double kTolerance = 1e-6;

// Exact at both ends: e = 0 gives a and e = 1 gives b, bit for bit.
float Mix(float a, float b, float e) {
    return a * (1.0f - e) + b * e;
}

glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float e) {
    return a * (1.0f - e) + b * e;
}

// Progress along the current leg at game time `now` (0..1, already turned round on the way back
// of a yoyo); `done` says the last cycle has ended.
float Progress(const Tween& tween, double now, bool& done) {
    const bool yoyo = tween.loopType == LoopType::Yoyo;
    done = now >= tween.endTime - kTolerance;
    if (done) return yoyo ? 0.0f : 1.0f;
    const double legs = (now - tween.startTime) / tween.duration;
    // A frame on a boundary within rounding belongs to the leg that begins there.
    const double leg = std::floor(legs + kTolerance / tween.duration);
    const double along = std::max(legs - leg, 0.0);
    const bool backwards = yoyo && (static_cast<std::int64_t>(leg) & 1) != 0;
    return static_cast<float>(backwards ? 1.0 - along : along);
}

// Writes the eased progress to the target; returns what OnUpdate receives: a Value's value,
// otherwise the eased progress.
float Write(Tween& tween, float eased) {
    switch (tween.kind) {
        case TweenKind::MoveLocalX:
            tween.target->transform.localPosition.x = Mix(tween.from.x, tween.to.x, eased);
            break;
        case TweenKind::MoveLocalY:
            tween.target->transform.localPosition.y = Mix(tween.from.x, tween.to.x, eased);
            break;
        case TweenKind::Scale:
            tween.target->transform.localScale = Mix(tween.from, tween.to, eased);
            break;
        case TweenKind::RotateEuler:
        case TweenKind::RotateAround:
            tween.Rotate(eased);
            break;
        case TweenKind::Value:
            return Mix(tween.from.x, tween.to.x, eased);
    }
    return eased;
}

}  // namespace

TweenSystem::~TweenSystem() {
    Clear();
}

Tween& TweenSystem::Create(TweenKind kind, GameObject* target, const Object& subject,
                           float duration) {
    Tween& tween = Acquire();
    tween.kind = kind;
    tween.target = target;
    tween.subject = &subject;
    tween.life = subject.Life();
    tween.duration = Tween::Seconds(duration);
    tween.origin = completing_ ? completedAt_ : Time::time;
    tween.alive = true;
    (advancing_ ? incoming_ : running_).push_back(&tween);
    return tween;
}

Tween& TweenSystem::Acquire() {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<Tween[]>(kBlockSize));
        Tween* block = blocks_.back().get();
        // Handed out from the low end first, so tweens made together sit together.
        for (std::size_t i = kBlockSize; i > 0; --i)
            free_.push_back(&block[i - 1]);
    }
    Tween* tween = free_.back();
    free_.pop_back();
    return *tween;
}

void TweenSystem::Release(Tween& tween) {
    const std::uint32_t generation = tween.generation + 1;
    tween = Tween();
    tween.generation = generation;
    free_.push_back(&tween);
}

void TweenSystem::Advance() {
    advancing_ = true;
    const double now = Time::time;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *running_[i];
        if (tween.alive) Step(tween, now);
    }
    advancing_ = false;
    if (ended_ || !incoming_.empty()) Compact();
}

void TweenSystem::Step(Tween& tween, double now) {
    if (tween.life.expired()) {
        End(tween);
        return;
    }
    if (!tween.started) {
        if (now < tween.origin + tween.delay - kTolerance) return;
        tween.Begin();
    }
    bool done = false;
    const float progress = Progress(tween, now, done);
    const float reported = Write(tween, Eased(tween.ease, progress));
    if (tween.onUpdate) tween.onUpdate(reported);
    // The update may have stopped it (a Kill, or a Clear).
    if (done && tween.alive) Complete(tween);
}

void TweenSystem::End(Tween& tween) {
    tween.alive = false;
    ended_ = true;
}

void TweenSystem::Complete(Tween& tween) {
    End(tween);
    if (!tween.onComplete) return;
    const bool wasCompleting = completing_;
    const double wasCompletedAt = completedAt_;
    completing_ = true;
    completedAt_ = tween.endTime;
    tween.onComplete();
    completing_ = wasCompleting;
    completedAt_ = wasCompletedAt;
}

void TweenSystem::Compact() {
    ended_ = false;
    std::size_t kept = 0;
    for (Tween* tween : running_) {
        if (tween->alive) {
            running_[kept++] = tween;
        } else {
            Release(*tween);
        }
    }
    running_.resize(kept);
    for (Tween* tween : incoming_) {
        if (tween->alive) {
            running_.push_back(tween);
        } else {
            Release(*tween);
        }
    }
    incoming_.clear();
}

void TweenSystem::Clear() {
    for (Tween* tween : running_)
        End(*tween);
    for (Tween* tween : incoming_)
        End(*tween);
    // During a pass the callback being run still lives in its slot; the pass frees it.
    if (!advancing_) Compact();
}

void TweenSystem::Kill(const Object* subject) {
    if (subject == nullptr) return;
    for (Tween* tween : running_) {
        if (tween->subject == subject) End(*tween);
    }
    for (Tween* tween : incoming_) {
        if (tween->subject == subject) End(*tween);
    }
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t count = 0;
    for (const Tween* tween : running_)
        count += tween->alive ? 1 : 0;
    for (const Tween* tween : incoming_)
        count += tween->alive ? 1 : 0;
    return count;
}

void TweenSystem::Waiting(std::vector<const Tween*>& out) const {
    out.clear();
    for (const auto* list : {&running_, &incoming_}) {
        for (const Tween* tween : *list) {
            if (tween->alive && !tween->started && tween->target != nullptr) out.push_back(tween);
        }
    }
}
