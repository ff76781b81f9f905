#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The pose-flow carry-type button: cycles the carry type through what has been unlocked.
class SeleccionDePose : public Component {
  public:
    static inline GameEvent<bool> eligiendoPose{"SeleccionDePose.eligiendoPose"};
    static inline GameEvent<> cambiarPose{"SeleccionDePose.cambiarPose"};

    void BotonElegirPose();
    void PermitirMovimiento(float delay);

  private:
    Routine Delay(float delay);

    std::string cargasDesPrefName = Clave::CargasDesbloqueada;
};
