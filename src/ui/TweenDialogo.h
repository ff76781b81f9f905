#pragma once

#include "platform/scene/Component.h"

// A speech bubble that pops up a few seconds after it is shown, holds, and vanishes again.
// The bubble starts at zero scale in the scene.
class TweenDialogo : public Component {
  public:
    void OnEnable() override;

    void PopUp();
    void PopDown();
};
