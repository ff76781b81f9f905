#include "platform/track/TrackSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/track/PathFollower.h"
#include "platform/track/TrackTrigger.h"

namespace {

// Arriving counts, leaving does not: a follower that stands on p (restarted or placed there)
// and moves on has not reached p again.
bool Reaches(double from, double to, double p) {
    return to > from ? from < p && to >= p : from > p && to <= p;
}

// Marked objects are still enabled until the end of the frame, but already out of play.
bool InPlay(const Component& component) {
    return component.isActiveAndEnabled() && !component.gameObject().IsMarkedForDestroy();
}

}  // namespace

const Track* TrackSystem::Add(std::string id, std::vector<glm::vec3> points, float width) {
    if (Find(id) != nullptr) return nullptr;
    tracks_.push_back(std::make_unique<Track>(std::move(id), std::move(points), width));
    return tracks_.back().get();
}

const Track* TrackSystem::Find(const std::string& id) const {
    for (const auto& track : tracks_) {
        if (track->id() == id) return track.get();
    }
    return nullptr;
}

void TrackSystem::Register(PathFollower& follower) {
    followers_.emplace_back(&follower);
    reorder_ = true;
}

void TrackSystem::Register(TrackTrigger& trigger) {
    triggers_.emplace_back(&trigger);
}

void TrackSystem::OrderFollowers() {
    reorder_ = false;
    followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                    [](const Ref<PathFollower>& follower) { return !follower; }),
                     followers_.end());
    // Followers join from their Awake, which runs in the order of the object's components, so
    // among the followers of one object the order they joined in is already theirs.
    std::stable_sort(followers_.begin(), followers_.end(),
                     [](const Ref<PathFollower>& a, const Ref<PathFollower>& b) {
                         return a->gameObject().sceneOrder() < b->gameObject().sceneOrder();
                     });
}

void TrackSystem::AdvanceFollowers() {
    if (reorder_) OrderFollowers();
    triggers_.erase(std::remove_if(triggers_.begin(), triggers_.end(),
                                   [](const Ref<TrackTrigger>& trigger) { return !trigger; }),
                    triggers_.end());
    // A call may create followers; they join from the next frame, so this walk is stable.
    for (const Ref<PathFollower>& ref : followers_) {
        PathFollower* follower = ref.get();
        if (follower == nullptr) continue;
        const double from = follower->percent();
        if (follower->Advance(Time::deltaTime)) FireReached(*follower, from, follower->percent());
    }
}

void TrackSystem::FireReached(PathFollower& follower, double from, double to) {
    reached_.clear();
    for (const Ref<TrackTrigger>& ref : triggers_) {
        TrackTrigger* trigger = ref.get();
        if (trigger == nullptr || trigger->follower.get() != &follower) continue;
        if (Reaches(from, to, trigger->percent)) reached_.push_back(trigger);
    }
    const bool rising = to > from;
    std::stable_sort(reached_.begin(), reached_.end(),
                     [rising](const TrackTrigger* a, const TrackTrigger* b) {
                         const double pa = a->percent, pb = b->percent;
                         return rising ? pa < pb : pa > pb;
                     });
    const int restarts = follower.restarts_;
    for (TrackTrigger* trigger : reached_) {
        // What an earlier call did to the follower ends the rest of this advance.
        if (!InPlay(follower) || follower.restarts_ != restarts) break;
        if (InPlay(*trigger)) trigger->call.Invoke();
    }
}

void TrackSystem::Clear() {
    followers_.clear();
    triggers_.clear();
    reached_.clear();
    reorder_ = false;
    tracks_.clear();
}
