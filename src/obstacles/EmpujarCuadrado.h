#pragma once

#include "platform/scene/Component.h"

// The pushing block: out and back every three seconds, from the level's start.
class EmpujarCuadrado : public Component {
  public:
    void OnEnable() override;

    void Sacar();
    void Meter();
};
