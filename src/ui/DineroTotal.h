#pragma once

#include "platform/scene/Component.h"

// The money line of the results panel: what this level collected, as it stands when the panel
// first shows.
class DineroTotal : public Component {
  public:
    void Start() override;
};
