#pragma once

#include "platform/scene/Component.h"

// The pendulum that swings in every physics step, with one-second phases.
class PenduloVariante : public Component {
  public:
    void FixedUpdate() override;

    float timer = 0.0f;
    float speed = 5.0f;
    int phase = 0;
};
