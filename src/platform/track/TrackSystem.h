#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Object.h"
#include "platform/track/Track.h"

class PathFollower;
class TrackTrigger;

// The level's tracks and the followers on them, advanced in step 5 of a frame.
class TrackSystem {
  public:
    // Step 5: every follower that is following moves, in scene order; right after each one
    // moves, the triggers it reached fire in the order it reached them. A call that deactivates
    // the follower's object (or disables or restarts the follower) ends that follower's advance.
    void AdvanceFollowers();
    // Scene load: the old scene's tracks, followers and triggers go.
    void Clear();

    // None when a track of that id exists already.
    const Track* Add(std::string id, std::vector<glm::vec3> points,
                     float width = Track::kDefaultWidth);
    const Track* Find(const std::string& id) const;
    // The level's tracks in file order: the running surface and the ribbons drawn are built
    // from these.
    const std::vector<std::unique_ptr<Track>>& All() const { return tracks_; }

    // From their Awake.
    void Register(PathFollower& follower);
    void Register(TrackTrigger& trigger);

  private:
    void OrderFollowers();
    void FireReached(PathFollower& follower, double from, double to);

    std::vector<std::unique_ptr<Track>> tracks_;
    // In scene order, sorted again after a follower joins: one can be awoken (and so join) long
    // after the objects that follow it in the file.
    std::vector<Ref<PathFollower>> followers_;
    bool reorder_ = false;
    // In the order they were awoken, which also settles triggers on the same percent.
    std::vector<Ref<TrackTrigger>> triggers_;
    std::vector<TrackTrigger*> reached_;
};
