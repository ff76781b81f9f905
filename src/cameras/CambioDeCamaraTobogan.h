#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// The zone at the slide: whoever arrives last decides the view, the player's camera for the
// player, the rivals' camera for anyone else.
class CambioDeCamaraTobogan : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

    Ref<VirtualCamera> camJugador;
    Ref<VirtualCamera> camNPC;
    Ref<GameObject> jugador;
    Ref<GameObject> NPC1;
    Ref<GameObject> NPC2;
};
