#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"

// Hides the in-level money counter when the pool ends the level, banking the level's money
// into the stored total on the way.
class ApagarUIDinero : public Component {
  public:
    void OnEnable() override;

    void Apagar();

    bool sumado() const { return _sumado; }

  private:
    bool _sumado = false;
    std::string dineroPrefName = Clave::DineroTotal;
};
