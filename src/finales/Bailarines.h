#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/VirtualCamera.h"

// The mud pit at the end of a pose-flow level: confetti, splash and geyser when the runner
// falls in, then the couple rises out of the mud under the mud camera. Every fifth pit of a run
// (and every fourth after that) also announces a pose unlock.
class Bailarines : public Component {
  public:
    static inline GameEvent<> terminoNivel{"Bailarines.terminoNivel"};
    static inline GameEvent<> DesbloqueoPose{"Bailarines.DesbloqueoPose"};
    static inline GameEvent<int> porcentaje{"Bailarines.porcentaje"};

    static constexpr int kPasoFinal = 20;
    static constexpr int kPasoDesbloqueo = -100;
    static constexpr int kFinalesParaDesbloqueo = 5;
    static constexpr int kPrioridadCamaraBarro = 10;
    static constexpr float kAlturaConfetti = 4.0f;
    static constexpr float kAlturaFiguras = 0.086f;
    static constexpr float kDuracionSubida = 0.5f;
    static constexpr double kRetrasoStop = 1.0;
    static constexpr float kRetrasoDesbloqueo = 1.0f;

    void OnTriggerEnter(Collider& other) override;

    void Stop();
    void BajarSlider(float delay);

    Ref<GameObject> npc;
    Ref<GameObject> novia;
    Ref<GameObject> salpicudara;
    Ref<GameObject> geyser;
    Ref<ParticleSystem> geyserPS;
    Ref<VirtualCamera> _camBarro;

  private:
    Routine Delay(float delay);
    void Subir(GameObject& figura);

    bool _yaTermino = false;
};
