#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class EnemigosPrueba : public Component {
  public:
    static inline GameEvent<bool> llegoAlaMeta{"EnemigosPrueba.llegoAlaMeta"};
};
