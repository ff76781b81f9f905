#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// The shaking obstacle: a player contact makes it jolt once about X, then it ignores contacts
// until a release tick of its lock-out.
class ObstaculoShake : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    // Starts one more lock-out release loop, for animation events.
    void Tween(float delay);

    bool checkColision() const { return _checkColision; }

  private:
    Routine Retraso(float delay);

    bool _checkColision = false;
};
