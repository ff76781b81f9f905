#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/track/TrackDirection.h"
#include "platform/track/TrackPercent.h"

class Track;

// Carries its object along a track at a steady speed while `follow` is on, and turns it to face
// the way it goes: forward (local -Z) along the direction of travel, pitched with the slope,
// never rolled, so its up stays on the side of world up. It stops at the end it heads for and
// stays following there. It moves in step 5 of every frame from the one of its Start on, and
// not while its object is inactive or the component is disabled.
//
// Level file: "track": "main" (required), "speed": units per second (default 5),
// "follow": false by default (the game's runners, rivals and slide partners all wait for a start
// signal), "direction": "towardOne" (default) or "towardZero", "startPercent": 0..1 (default 0),
// where it stands from its Awake on.
class PathFollower : public Component {
  public:
    const Track* track = nullptr;
    float speed = 5.0f;
    bool follow = false;
    TrackDirection direction = TrackDirection::TowardOne;
    TrackPercent startPercent = 0.0;

    // Moves there at once (clamped to 0..1) and writes the world pose; the follow flag is kept
    // and no track trigger fires, whatever lies between the old place and the new one.
    void Restart(double percent);
    double percent() const { return placed_ ? percent_ : static_cast<double>(startPercent); }

    void SetFollow(bool on) { follow = on; }
    // Units per second; below zero it stands (turn it round with SetDirection instead).
    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    void SetDirection(TrackDirection heading) { direction = heading; }

    void Awake() override;
    void Start() override;

  private:
    friend class TrackSystem;

    // Step 5; true when the percent changed.
    bool Advance(float deltaTime);
    // The first of Awake, Start or a step with a track set puts the object at startPercent,
    // unless a Restart came first.
    void PlaceAtStart();
    void WritePose();
    glm::quat Facing(const glm::vec3& heading);

    double percent_ = 0.0;
    bool placed_ = false;
    // Lets the track system tell that a trigger's call restarted this follower.
    int restarts_ = 0;
    // Kept for a stretch that runs straight up or down, where the heading alone does not say
    // which way is right.
    glm::vec3 right_{1.0f, 0.0f, 0.0f};
};
