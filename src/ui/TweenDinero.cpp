#include "ui/TweenDinero.h"

#include <algorithm>

#include "core/SumarDinero.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "ui/Dinero.h"

namespace {

constexpr float kDuracionDinero = 0.1f;

}  // namespace

void TweenDinero::Start() {
    const int total = Prefs::GetInt(dineroPrefName, 0);
    texto->text = std::to_string(total);
    _min = total;
    _max = total;
    _valorInt = total;
}

void TweenDinero::OnEnable() {
    Listen(Dinero::dineroRecogido, &TweenDinero::Tween);
}

void TweenDinero::Tween(int valor) {
    // Pickups close together each raise the target; the count goes on from what is shown, so
    // the last one cannot undo the ones still being counted.
    _max = SumarDinero(_max, valor);
    _min = _valorInt;
    Tweens::Kill(this);
    Tweens::Value(this, static_cast<float>(_min), static_cast<float>(_max), kDuracionDinero)
        .OnUpdate([this](float value) { ActulizarTexto(value); })
        .OnComplete([this] { ActulizarValores(); });
}

void TweenDinero::ActulizarTexto(float valor) {
    // Past 2^24 a float no longer holds every whole number (the largest int even rounds up
    // beyond it): the count shows the nearest value between where it started and its target.
    _valorInt = static_cast<int>(std::clamp<double>(valor, _min, _max));
    texto->text = std::to_string(_valorInt);
}

void TweenDinero::ActulizarValores() {
    // The count ends on the exact total, whatever the float steps came to.
    _valorInt = _max;
    texto->text = std::to_string(_valorInt);
    _min = _valorInt;
}

namespace {

const bool registeredTweenDinero = RegisterComponent<TweenDinero>(
    "TweenDinero", [](auto& type) { type.Required("texto", &TweenDinero::texto); });

}  // namespace
