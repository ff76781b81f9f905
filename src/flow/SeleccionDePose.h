#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class SeleccionDePose : public Component {
  public:
    static inline GameEvent<bool> eligiendoPose{"SeleccionDePose.eligiendoPose"};
    static inline GameEvent<> cambiarPose{"SeleccionDePose.cambiarPose"};
};
