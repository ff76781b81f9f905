#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class Enemigos : public Component {
  public:
    static inline GameEvent<bool> llegoAlaMeta{"Enemigos.llegoAlaMeta"};
};
