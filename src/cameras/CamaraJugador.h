#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The zone after a hammer section: whatever enters it hands the view back to the player
// camera.
class CamaraJugador : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    Ref<VirtualCamera> _camaraJugador;
    Ref<VirtualCamera> _camaraMartillos;
};
