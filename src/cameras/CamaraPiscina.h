#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The pool camera, live once the couple rises in the pool.
class CamaraPiscina : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CambiarPrioridadIntro();

  private:
    Ref<VirtualCamera> _camaraJugador;
};
