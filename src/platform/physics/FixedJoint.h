#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Rigidbody;

// Holds the rigid body of its object to `connectedBody` at the pose the two had relative to
// each other when the connection was set: every fixed step, before the world steps, the body is
// put where that pose says. The two bodies (and the bodies nested under either) never touch each
// other while joined.
class FixedJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;

    void OnEnable() override;
    void OnDisable() override;

    // Captures the relative pose now; none lets the body go, at rest.
    void SetConnectedBody(Rigidbody* body);
    // The body this joint holds now (its own object's, when it is connected).
    Rigidbody* heldBody() const;

  private:
    friend class PhysicsWorld;

    // A connection written straight into the field is captured at the next step.
    void Capture();
    void Release();
    // Puts the held body where the captured pose says, from where the connected body is now.
    void Place();

    Ref<Rigidbody> captured_;
    glm::vec3 offset_{0.0f};
    glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
    bool registered_ = false;
};
