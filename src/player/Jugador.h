#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Jugador : public Component {
  public:
    static inline GameEvent<> llegoMeta{"Jugador.llegoMeta"};
};
