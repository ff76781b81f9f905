#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class SkinsEsposas : public Component {
  public:
    static inline GameEvent<> skinActualizada{"SkinsEsposas.skinActualizada"};
};
