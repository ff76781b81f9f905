#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/view/CameraPriority.h"
#include "platform/view/CameraView.h"

// One camera placement a level offers; the camera system shows the enabled one with the highest
// priority.
//
// Without `follow` the eye sits at this object's position. With it, the eye sits at the target
// plus `offset`, read in the target's heading frame: +X to the target's right, +Y world up, +Z
// behind it (the target faces its local -Z). So (0, 3, 6) stays behind and above a runner as it
// turns, and does not tip when the runner leans or rides a slope.
//
// With `orbit`, the eye circles the target instead: radius and height come from the offset
// (its horizontal length, its Y), and `heading` turns it about world up through the target,
// 0 behind the target along its facing, positive counter-clockwise seen from above.
//
// The eye looks at `lookAt` when it is set, and along this object's own rotation otherwise.
class VirtualCamera : public Component {
  public:
    CameraPriority priority;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    glm::vec3 offset{0.0f};
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    bool orbit = false;
    float heading = 0.0f;

    void SetPriority(int value) { priority = value; }
    void SetHeading(float degrees) { heading = degrees; }

    // Where this camera would put the eye now.
    CameraView ComputeView() const;

    void Awake() override;

  private:
    glm::vec3 EyePosition() const;
    glm::quat EyeRotation(const glm::vec3& eye) const;
};
