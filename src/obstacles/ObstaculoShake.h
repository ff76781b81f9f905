#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// The shaking obstacle: a player contact makes it jolt once about X, then it ignores contacts
// for 2.2 s.
class ObstaculoShake : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    // Releases the lock-out `delay` seconds from now, for animation events.
    void Tween(float delay);

    bool checkColision() const { return _checkColision; }

  private:
    Routine Retraso(float delay);

    bool _checkColision = false;
};
