#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/scene/Component.h"

// Shows the pose screen once the mud pit completes the level.
class MostrarPose : public Component {
  public:
    void OnEnable() override;

    void Mostrar();

    Ref<Canvas> pose;
};
