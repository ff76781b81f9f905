#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The pose flow's tap-to-start sign: pulses until the race starts, then goes.
class TapToStart : public Component {
  public:
    static inline GameEvent<bool> eligiendoPose{"TapToStart.eligiendoPose"};

    void Start() override;
    void OnEnable() override;

    void Deshabilitar();

    bool animate = false;
};
