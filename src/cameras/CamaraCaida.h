#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The camera that watches the fall from the end of the slide.
class CamaraCaida : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CambiarPrioridadIntro();

  private:
    Ref<VirtualCamera> _camaraJugador;
};
