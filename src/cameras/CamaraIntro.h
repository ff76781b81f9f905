#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The intro camera of the main flow: live until the race starts.
class CamaraIntro : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

    void CambiarPrioridad();

  private:
    Ref<VirtualCamera> _camaraIntro;
};
