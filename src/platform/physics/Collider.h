#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

// Base of every collider: a shape that follows its object's world transform (scale included),
// solid or a trigger. It takes part in physics while it is enabled on an active object. The
// rigid body on its object, or else on the nearest parent that has one, carries it.
class Collider : public Component {
  public:
    bool isTrigger = false;
    // Offset of the shape in the object's own axes (scaled with the object).
    glm::vec3 center{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    virtual ColliderShape Shape(const glm::vec3& worldScale) const = 0;
    // A shape built in world space (the track's surface) ignores its object's transform.
    virtual bool followsObject() const { return true; }

  private:
    bool registered_ = false;
};
