#pragma once

#include "platform/scene/Component.h"

// The blades: one full turn about the world Z axis every three seconds.
class RotarAspas : public Component {
  public:
    void OnEnable() override;

    // -1 turns one way; every other value the other way.
    int _direccion = 1;
};
