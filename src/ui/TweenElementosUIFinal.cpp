/*
 * Scales its object to one size on every axis, after a delay, each time it is enabled; OutBack
 * carries it a little past that size before it settles.
 */
#include "ui/TweenElementosUIFinal.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void TweenElementosUIFinal::OnEnable() {
    Tween();
}

void TweenElementosUIFinal::Tween() {
    Tweens::Scale(&gameObject(), glm::vec3(escala), duracion).Delay(delay).Ease(Ease::OutBack);
}

namespace {

const bool registeredTweenElementosUIFinal =
    RegisterComponent<TweenElementosUIFinal>("TweenElementosUIFinal", [](auto& type) {
        type.Required("escala", &TweenElementosUIFinal::escala).Positive();
        type.Required("duracion", &TweenElementosUIFinal::duracion).Positive();
        // Zero is accepted here: the pop then starts at once.
        type.Required("delay", &TweenElementosUIFinal::delay).NonNegative();
    });

}  // namespace
