#pragma once

#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/canvas/Image.h"
#include "platform/scene/Component.h"

// The partner's reaction bubbles: one of four pictures of the current partner pops up for
// about two seconds at every knock-down.
class PopUpNovias : public Component {
  public:
    void Start() override;
    void OnEnable() override;

    void PopUps();
    void ActualizarEsposa();

    std::vector<Ref<Image>> popups;
    int index = 0;
    int esposaActual() const { return _esposaActual; }

  private:
    void TweenPopUp();
    void Achicar();

    int _esposaActual = 0;
    std::string skinsSeleccionada = Clave::Skin;
};
