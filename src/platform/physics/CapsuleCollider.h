#pragma once

#include "platform/physics/Collider.h"

// A capsule along one of the object's axes; `height` runs from tip to tip, so it is never less
// than the diameter.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;

    ColliderShape Shape(const glm::vec3& worldScale) const override;
};
