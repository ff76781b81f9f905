#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The pose flow's cameras: the player camera from the race start, the final camera once the
// couple has finished. The final writes repeat every frame, so nothing can take the view back.
class ControlCamara : public Component {
  public:
    void OnEnable() override;
    void Update() override;

    void CambiarCamaraIntro();

    Ref<VirtualCamera> _camaraJugador;
    Ref<VirtualCamera> _camaraFinal;
    Ref<VirtualCamera> _camaraIntro;
};
