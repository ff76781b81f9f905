#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// The main-flow runner's hold-to-run control, and the slide at the end of the course.
class MovJugadorPrueba : public Component {
  public:
    static inline GameEvent<> inciarCarrera{"MovJugadorPrueba.inciarCarrera"};
    // The runner has reached the slide trigger: from here on the race is his, half a second
    // before he starts down the slide (seTiraPorElTobogan).
    static inline GameEvent<> llegoAlTobogan{"MovJugadorPrueba.llegoAlTobogan"};
    static inline GameEvent<> seTiraPorElTobogan{"MovJugadorPrueba.seTiraPorElTobogan"};
    static inline GameEvent<> salioDelTobogan{"MovJugadorPrueba.salioDelTobogan"};
    static inline GameEvent<> onLlegoPiscina{"MovJugadorPrueba.onLlegoPiscina"};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void IniciarMovimiento();
    void TirarseTobogan();
    void Sentarse(float delay);
    void Caer(float delay);
    void Apagar();

    bool inicioCarrera() const { return _inicioCarrera; }
    // True once the runner has thrown himself down the slide: from then on the course can no
    // longer knock him down.
    bool enElTobogan() const { return _enElTobogan; }

    float timer = 0.0f;
    bool respawned = false;

  private:
    void Movimiento();
    Routine Retraso(float delay);

    Ref<PathFollower> _followerJugador;
    Ref<Animator> _animJugador;
    bool _inicioCarrera = false;
    bool _enElTobogan = false;
};
