/*
 * Scales the sign in a loop if animate is set, and switches its object off on Intro's start event.
 */
#include "flow/TapToStart.h"

#include "flow/Intro.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void TapToStart::Start() {
    // One leg takes 0.8 s, so a full pulse lasts 1.6 s.
    if (animate) Tweens::Scale(&gameObject(), glm::vec3(0.9f), 0.8f).Loops(-1, LoopType::Yoyo);
}

void TapToStart::OnEnable() {
    Listen(Intro::inicioCarrera, &TapToStart::Deshabilitar);
}

void TapToStart::Deshabilitar() {
    gameObject().SetActive(false);
}

namespace {

const bool registeredTapToStart = RegisterComponent<TapToStart>(
    "TapToStart", [](auto& type) { type.Optional("animate", &TapToStart::animate); });

}  // namespace
