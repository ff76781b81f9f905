#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Piscina : public Component {
  public:
    static inline GameEvent<> cambiarCamara{"Piscina.cambiarCamara"};
    static inline GameEvent<> terminoNivel{"Piscina.terminoNivel"};
};
