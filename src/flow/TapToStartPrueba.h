#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The main-flow start gate: the first tap that is not a selection button starts the race. In a
// pose-flow level it starts the rivals and hammers, so the carry-type button counts as a
// selection button too.
class TapToStartPrueba : public Component {
  public:
    static inline GameEvent<> iniciarCarrera{"TapToStartPrueba.iniciarCarrera"};

    void OnEnable() override;
    void Update() override;

    void BotonPresionado();
    void EligiendoPose(bool eligiendo);
    void ResetBoton(float delay);
    void ValidarClick(float retrasoClick);

    bool botonPresionado() const { return _botonPresionado; }
    bool carreraIniciada() const { return _carreraIniciada; }

  private:
    Routine Retraso(float delay);
    Routine RetrasoClick(float delay);

    bool _botonPresionado = false;
    bool _carreraIniciada = false;
    int _pulsaciones = 0;
};
