#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class TapToStart : public Component {
  public:
    static inline GameEvent<bool> eligiendoPose{"TapToStart.eligiendoPose"};
};
