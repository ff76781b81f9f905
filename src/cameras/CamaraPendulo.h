#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The pendulum camera: live between the runner's two camera-change points.
class CamaraPendulo : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

    void CambiarPrioridadIntro();
    void BajarPrioridad();

  private:
    Ref<VirtualCamera> _camaraJugador;
};
