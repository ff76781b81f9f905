#pragma once

#include <string>

#include "core/ClavesGuardadas.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"

// The in-level money counter: the stored total plus this level's pickups, counted up quickly
// at each pickup. It never writes the total itself.
class TweenDinero : public Component {
  public:
    void Start() override;
    void OnEnable() override;

    void Tween(int valor);
    void ActulizarTexto(float valor);
    void ActulizarValores();

    Ref<Text> texto;

    int min() const { return _min; }
    int max() const { return _max; }
    int valorInt() const { return _valorInt; }

  private:
    int _min = 0;
    // Where the counting is headed: the total plus every pickup so far.
    int _max = 0;
    int _valorInt = 0;
    std::string dineroPrefName = Clave::DineroTotal;
};
