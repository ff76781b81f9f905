#pragma once

#include <glm/glm.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

// A body that physics moves (dynamic) or that follows its object (kinematic). The colliders on
// its object and on its children, down to the next object with a body of its own, are its
// shape. A dynamic body writes its pose back to its object after every fixed step; moving the
// object moves the body at the next step.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    void OnEnable() override;
    void OnDisable() override;

    // World space. A kinematic body keeps what was written but is not moved by it.
    glm::vec3 velocity() const { return velocity_; }
    // `force` is in the body's own axes as they are now. It acts at the next fixed step, also
    // on a body created this frame; a kinematic body ignores it.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  private:
    friend class PhysicsScene;
    friend class BodySimulation;

    glm::vec3 velocity_{0.0f};
    bool velocityWritten_ = false;
    // World space, waiting for the next step.
    glm::vec3 impulse_{0.0f};
    glm::vec3 force_{0.0f};
    bool registered_ = false;
};
