#pragma once

#include "platform/canvas/Image.h"
#include "platform/scene/Component.h"

// Shows the full-pose picture when the mud pit announces a pose unlock.
class MostrarPoseFull : public Component {
  public:
    void OnEnable() override;

    void PoseFull();

    Ref<Image> posefull;
};
