#pragma once

#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The skin switcher: which of the three partners rides on the runner's back.
class SkinsEsposas : public Component {
  public:
    static inline GameEvent<> skinActualizada{"SkinsEsposas.skinActualizada"};

    void Awake() override;
    void OnEnable() override;

    void CambiarSkins();

    std::vector<Ref<GameObject>> Skins;

  private:
    std::string skinsSeleccionada = Clave::Skin;
};
