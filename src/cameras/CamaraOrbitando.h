#pragma once

#include "platform/scene/Component.h"
#include "platform/view/VirtualCamera.h"

// Swings an orbiting camera around its target between 55 and 180 degrees and back, ten
// seconds a cycle, for as long as the scene lives.
class CamaraOrbitando : public Component {
  public:
    void Awake() override;
    void Start() override;

    void Orbitar();
    void InvervtirOrbita();
    void TweenOrbita(float valor);

    Ref<VirtualCamera> _cam;

  private:
    Ref<VirtualCamera> _orbita;
    float _min = 55.0f;
    float _max = 180.0f;
};
