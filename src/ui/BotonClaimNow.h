#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// The claim button of a full unlock bar: unlocks the next carry type and leaves the level.
class BotonClaimNow : public Component {
  public:
    void Desbloquear();
    // The stored number of unlocked carry types once a claim has been made on `cargas`: also the
    // newest carry type, the one the claim unlocks.
    static int CargasTrasReclamar(int cargas);
    // The button's pop-in; the scene decides what starts it.
    void Tween();

    float escala = 1.0f;
    float duracion = 0.5f;
    float delay = 0.0f;
    Ref<GameObject> boton;

  private:
    std::string cargasDesPrefName = Clave::CargasDesbloqueada;
};
