#pragma once

#include <optional>
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

class MovimientoJugador;

// An early pose-flow runner: the finish and four obstacle layers, each of which sends the
// runner straight back to its restart point without a fall.
class JugadorBETA : public Component {
  public:
    // Where each of the four obstacle layers sends the runner back, as a fraction of the
    // track; none for a layer that does not knock it down.
    static std::optional<double> ReinicioDe(int capa);
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    void Respawnear(int obstaculo);

  private:
    Ref<PathFollower> _jugadorFollower;
    Ref<MovimientoJugador> _scriptMovimiento;
    Ref<Animator> _animJugador;
};
