#pragma once

#include "platform/scene/Component.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// The pose-flow runner's hold-to-run control.
class MovimientoJugador : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void IniciarMovimiento();
    bool inicioCarrera() const { return _inicioCarrera; }

    // From a respawn until the next press; the runner ignores the course meanwhile.
    bool respawned = false;
    Ref<GameObject> _esposa;

  private:
    Ref<PathFollower> _jugadorFollower;
    Ref<Animator> _animJugador;
    bool _inicioCarrera = false;
};
