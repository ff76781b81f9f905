#pragma once

#include "platform/scene/Component.h"

// The piston: waits `delay`, shoots out, waits a second, draws back, from the level's start.
class Piston : public Component {
  public:
    void OnEnable() override;

    void Sacar();
    void Meter();

    float delay = 0.0f;
};
