#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// The level-complete screen of a main-flow level: the results panel a while after the pool
// finale, then the unlock bar and the next-level button in place of the table and the money.
// Every completed level moves the unlock progress; a full bar shows the claim button.
class UIFinal : public Component {
  public:
    void OnEnable() override;
    void Start() override;

    void PrenderPanel();
    void MostrarSlider();

    Ref<GameObject> panel;
    Ref<GameObject> tablaPos;
    Ref<GameObject> SliderOL;
    Ref<GameObject> Slider;
    Ref<GameObject> Next;
    Ref<GameObject> DineroImg;
    Ref<GameObject> DIneroTxt;
    Ref<GameObject> ClaimNow;
    // From the moment the progress fills until the claim button is shown.
    bool seLleno = false;

  private:
    Routine Delay(float delay);

    std::string cargasDesPrefName = Clave::CargasDesbloqueada;
};
