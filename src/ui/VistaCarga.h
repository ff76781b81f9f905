#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"

// The claim's picture of what it unlocks: when shown, it tells its Animator (int "carga") the
// carry type the claim would add, and the renderer draws the couple carried that way. It changes
// nothing of the game.
class VistaCarga : public Component {
  public:
    void OnEnable() override;

  private:
    std::string cargasDesPrefName = Clave::CargasDesbloqueada;
};
