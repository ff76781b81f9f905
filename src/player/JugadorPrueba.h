#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class JugadorPrueba : public Component {
  public:
    static inline GameEvent<> golpeObstaculo{"JugadorPrueba.golpeObstaculo"};
    static inline GameEvent<> cambiarCamara{"JugadorPrueba.cambiarCamara"};
    static inline GameEvent<> volverAcamara{"JugadorPrueba.volverAcamara"};
};
