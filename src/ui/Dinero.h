#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Dinero : public Component {
  public:
    static inline GameEvent<int> dineroRecogido{"Dinero.dineroRecogido"};
};
