#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The player-following camera of the main flow: live from the race start, and again after the
// pendulum.
class CamJugador : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

    void CambiarPrioridadIntro();

  private:
    Ref<VirtualCamera> _camaraJugador;
};
