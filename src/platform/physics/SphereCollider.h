#pragma once

#include "platform/physics/Collider.h"

// The radius grows with the largest of the object's scale factors, so the sphere stays round.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape Shape(const glm::vec3& worldScale) const override;
};
