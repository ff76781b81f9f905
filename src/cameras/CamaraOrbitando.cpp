/*
 * Sweeps a camera's heading with two tweens that start each other: Orbitar runs from _min to _max,
 * and its completion calls InvervtirOrbita, which runs back and calls Orbitar again. Values from
 * both legs reach the camera through TweenOrbita.
 */
#include "cameras/CamaraOrbitando.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"

// The orbiting body is the camera's own orbit: its heading is what the sweep writes.
void CamaraOrbitando::Awake() {
    _orbita = _cam;
}

void CamaraOrbitando::Start() {
    Orbitar();
}

void CamaraOrbitando::Orbitar() {
    Tweens::Value(this, _min, _max, 5.0f)
        .OnUpdate([this](float valor) { TweenOrbita(valor); })
        .OnComplete([this] { InvervtirOrbita(); });
}

void CamaraOrbitando::InvervtirOrbita() {
    Tweens::Value(this, _max, _min, 5.0f)
        .OnUpdate([this](float valor) { TweenOrbita(valor); })
        .OnComplete([this] { Orbitar(); });
}

void CamaraOrbitando::TweenOrbita(float valor) {
    // With no camera behind the reference the value is dropped, and the sweep goes on.
    if (VirtualCamera* orbita = _orbita.get()) orbita->SetHeading(valor);
}

namespace {

const bool registeredCamaraOrbitando = RegisterComponent<CamaraOrbitando>(
    "CamaraOrbitando", [](auto& type) { type.Required("_cam", &CamaraOrbitando::_cam); });

}  // namespace
