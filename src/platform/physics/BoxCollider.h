#pragma once

#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's own axes.
    glm::vec3 size{1.0f};

    ColliderShape Shape(const glm::vec3& worldScale) const override;
};
