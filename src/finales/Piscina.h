#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/view/ParticleSystem.h"

// The pool at the end of a main-flow level: geyser and splash when the runner arrives, then
// the couple rises out of the water and the level is complete.
class Piscina : public Component {
  public:
    static inline GameEvent<> cambiarCamara{"Piscina.cambiarCamara"};
    static inline GameEvent<> terminoNivel{"Piscina.terminoNivel"};

    void OnEnable() override;

    void SecuenciaFinal();

    Ref<ParticleSystem> geyser;
    Ref<GameObject> geyserGO;
    Ref<ParticleSystem> salpicadura;
    Ref<GameObject> splash;
    Ref<GameObject> Esposo;
    Ref<GameObject> Esposa;

  private:
    Routine Retraso(float delay);
};
