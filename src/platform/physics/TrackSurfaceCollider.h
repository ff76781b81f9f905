#pragma once

#include "platform/physics/Collider.h"

// The running surface of a track: a static ribbon of triangles, as wide as the track, through
// the track's points. The track is in world space, so the ribbon ignores its object's
// transform and `center`.
class TrackSurfaceCollider : public Collider {
  public:
    const Track* track = nullptr;

    ColliderShape Shape(const glm::vec3& worldScale) const override;
    bool followsObject() const override { return false; }
};
