#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The slide camera. The finale cameras are never lowered: each wins by a larger number.
class CamaraTobogan : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CambiarPrioridadIntro();

  private:
    Ref<VirtualCamera> _camaraJugador;
};
