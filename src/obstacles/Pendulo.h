#pragma once

#include "platform/scene/Component.h"

// The pendulum that swings `_delay` seconds behind the physics steps that schedule its swing.
class Pendulo : public Component {
  public:
    void FixedUpdate() override;

    float timer = 0.0f;
    float speed = 5.0f;
    int phase = 0;
    float _delay = 0.0f;

  private:
    Routine IniciarMovimiento(float delay);
};
