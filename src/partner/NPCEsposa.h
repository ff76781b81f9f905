#pragma once

#include "platform/scene/Component.h"
#include "platform/track/PathFollower.h"

// A partner figure that walks its own path once its component is enabled.
class NPCEsposa : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

  private:
    Ref<PathFollower> _npcFollower;
};
