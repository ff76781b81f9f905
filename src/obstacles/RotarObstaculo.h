#pragma once

#include "platform/scene/Component.h"

// The rotating obstacle: one full turn about the world up axis every `velocidad` seconds.
class RotarObstaculo : public Component {
  public:
    void OnEnable() override;

    float velocidad = 7.0f;
    int _direccion = 1;
};
