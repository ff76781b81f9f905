#include "ui/SliderPose.h"

#include <string>

#include "core/ValoresEstaticos.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kPaso = 20;
constexpr int kLleno = 100;
constexpr float kDuracionSlider = 0.5f;

}  // namespace

void SliderPose::Awake() {
    _min = ValoresEstaticos::progresoTween;
}

void SliderPose::OnEnable() {
    Tween(ValoresEstaticos::progresoTween + kPaso);
}

void SliderPose::Tween(int valor) {
    _max += valor;
    // The progress moves with the request, not with the animation's end: a player who leaves
    // the screen within the half second must find the bar where the unlock count is.
    ValoresEstaticos::progresoTween += kPaso;
    if (ValoresEstaticos::progresoTween >= kLleno) ValoresEstaticos::progresoTween = 0;
    Tweens::Value(this, static_cast<float>(_min), static_cast<float>(_max), kDuracionSlider)
        .OnUpdate([this](float value) { ActulizarSlider(value); })
        .OnComplete([this] { ActulizarValores(); });
}

void SliderPose::ActulizarSlider(float valor) {
    _valorInt = static_cast<int>(valor);
    pose->fillAmount = valor / 100.0f;
    texto->text = std::to_string(_valorInt) + " %";
}

void SliderPose::ActulizarValores() {
    // The progress already moved when the animation began; a finished bar has nothing to add.
}

namespace {

const bool registeredSliderPose = RegisterComponent<SliderPose>("SliderPose", [](auto& type) {
    type.Required("pose", &SliderPose::pose);
    type.Required("texto", &SliderPose::texto);
});

}  // namespace
