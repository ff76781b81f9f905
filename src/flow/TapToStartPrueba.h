#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class TapToStartPrueba : public Component {
  public:
    static inline GameEvent<> iniciarCarrera{"TapToStartPrueba.iniciarCarrera"};
};
