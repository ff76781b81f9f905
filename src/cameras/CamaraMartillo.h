#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The zone before a hammer section: the player entering it hands the view to the hammer
// camera.
class CamaraMartillo : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    Ref<VirtualCamera> _camaraJugador;
    Ref<VirtualCamera> _camaraMartillos;
};
