#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// The failure panel: shown when the first rival couple of either flow reaches the finish.
// Later finishers change nothing.
class CanvasFailed : public Component {
  public:
    void OnEnable() override;

    void MostrarPanel(bool prender);

    Ref<GameObject> panel;
    bool yaSeActivoPanel = false;
};
