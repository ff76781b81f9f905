/*
 * Starts an endless tween to local X -0.03; Yoyo runs it backwards every second time.
 */
#include "obstacles/SemiDona.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

void SemiDona::Empujar() {
    Tweens::MoveLocalX(&gameObject(), -0.03f, 2.0f).Loops(-1, LoopType::Yoyo);
}

namespace {

const bool registeredSemiDona = RegisterComponent<SemiDona>("SemiDona", [](auto&) {});

}  // namespace
