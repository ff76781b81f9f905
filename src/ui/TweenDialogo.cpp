/*
 * On each enabling the object grows to half size after a 3 s wait; the end of that tween starts
 * the next one, which waits 2 s and shrinks it to nothing.
 */
#include "ui/TweenDialogo.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kDuracionDialogo = 0.5f;
constexpr float kEsperaPopUp = 3.0f;
// Counted from the end of the growth: the bubble starts to shrink 3 + 0.5 + 2 = 5.5 s after it is
// enabled.
constexpr float kEsperaPopDown = 2.0f;
// Flat on the canvas, half size.
const glm::vec3 kEscalaAbierto(0.5f, 0.5f, 1.0f);

}  // namespace

void TweenDialogo::OnEnable() {
    PopUp();
}

void TweenDialogo::PopUp() {
    Tweens::Scale(&gameObject(), kEscalaAbierto, kDuracionDialogo)
        .Delay(kEsperaPopUp)
        .Ease(Ease::OutBounce)
        .OnComplete([this] { PopDown(); });
}

void TweenDialogo::PopDown() {
    Tweens::Scale(&gameObject(), glm::vec3(0.0f), kDuracionDialogo)
        .Delay(kEsperaPopDown)
        .Ease(Ease::InBounce);
}

namespace {

const bool registeredTweenDialogo = RegisterComponent<TweenDialogo>("TweenDialogo", [](auto&) {});

}  // namespace
