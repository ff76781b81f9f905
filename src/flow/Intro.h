#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The pose-flow start gate: a tap starts the race half a second later unless a carry-type
// choice is under way.
class Intro : public Component {
  public:
    static inline GameEvent<> inicioCarrera{"Intro.inicioCarrera"};

    void OnEnable() override;
    void Update() override;

    void SeleccionarDePoses(bool eligiendo);
    void IniciarCarrera(float delay);

    bool seTocoLaPantalla = false;
    bool eligiendoPose = false;

  private:
    Routine Delay(float delay);

    int _eleccionesEnCurso = 0;
};
