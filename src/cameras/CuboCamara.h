#pragma once

#include "platform/scene/Component.h"

// Circles its object (and what rides on it) around a pivot at 20 degrees per second.
class CuboCamara : public Component {
  public:
    void Update() override;

    Ref<GameObject> pivot;
};
