#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Intro : public Component {
  public:
    static inline GameEvent<> inicioCarrera{"Intro.inicioCarrera"};
};
