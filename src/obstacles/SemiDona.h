#pragma once

#include "platform/scene/Component.h"

// The sliding half-ring: back and forth for ever, two seconds each way.
class SemiDona : public Component {
  public:
    void OnEnable() override { Empujar(); }

    void Empujar();
};
