#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/WiredCall.h"
#include "platform/track/PathFollower.h"
#include "platform/track/TrackPercent.h"

// A point of a track that calls something when one follower gets there: the level's way to run
// an operation (the slide, the arrival at the pool) at a place on the course. It fires each time
// that follower, moving in its direction of travel, arrives at or passes `percent` (the end it
// stops at included), right after that follower's move in step 5; several passed in one move
// fire in the order passed. Standing on the percent (placed or restarted there) is already
// having arrived, so moving off it does not fire; a Restart never fires. Other followers on the
// same track are ignored, and so is everything while this trigger's own object is inactive or
// the component disabled. The call reaches its target whether that is enabled or not.
//
// Level file: "follower": "#id" of the follower's object, "percent": 0..1,
// "call": "#id/Component.Operation" (all required).
class TrackTrigger : public Component {
  public:
    Ref<PathFollower> follower;
    TrackPercent percent = 0.0;
    WiredCall call;

    void Awake() override;
};
