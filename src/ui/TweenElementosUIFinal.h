#pragma once

#include "platform/scene/Component.h"

// Pops an element of the end screens in each time it is shown. The element starts small (or
// at zero scale) in the scene.
class TweenElementosUIFinal : public Component {
  public:
    void OnEnable() override;

    void Tween();

    float escala = 1.0f;
    float duracion = 0.5f;
    float delay = 0.0f;
};
