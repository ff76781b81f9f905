#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/view/VirtualCamera.h"

// The finale cameras all work the same way: the camera on their own object goes to one fixed
// priority when one event is raised, and each wins by a larger number than the one before.
template <GameEvent<>& Evento, int Prioridad>
class CamaraDeUnEvento : public Component {
  public:
    void Awake() override {
        // Named first: clang takes a member call inside a template for a dependent one.
        GameObject& objeto = gameObject();
        _camaraJugador = objeto.GetComponent<VirtualCamera>();
    }
    void OnEnable() override { Listen(Evento, &CamaraDeUnEvento::CambiarPrioridadIntro); }

    void CambiarPrioridadIntro() {
        if (VirtualCamera* camara = _camaraJugador.get()) camara->SetPriority(Prioridad);
    }

  private:
    Ref<VirtualCamera> _camaraJugador;
};
