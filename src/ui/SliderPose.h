#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class SliderPose : public Component {
  public:
    static inline GameEvent<bool> eLleno{"SliderPose.eLleno"};
};
