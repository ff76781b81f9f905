#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Bailarines : public Component {
  public:
    static inline GameEvent<> terminoNivel{"Bailarines.terminoNivel"};
    static inline GameEvent<> DesbloqueoPose{"Bailarines.DesbloqueoPose"};
    static inline GameEvent<int> porcentaje{"Bailarines.porcentaje"};
};
