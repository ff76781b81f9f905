#include "flow/TapToStartPrueba.h"

#include "flow/CheckBoton.h"
#include "flow/SeleccionDePose.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

namespace {

// How long after a press a selection button may still claim the tap as its own.
constexpr float kRetrasoClick = 0.3f;

}  // namespace

void TapToStartPrueba::OnEnable() {
    Listen(CheckBoton::botonPresionado, &TapToStartPrueba::BotonPresionado);
    Listen(SeleccionDePose::eligiendoPose, &TapToStartPrueba::EligiendoPose);
}

void TapToStartPrueba::Update() {
    if (!_carreraIniciada && Input::GetTouchDown()) StartRoutine(RetrasoClick(kRetrasoClick));
}

void TapToStartPrueba::BotonPresionado() {
    _botonPresionado = true;
    ++_pulsaciones;
    StartRoutine(Retraso(kRetrasoClick));
}

void TapToStartPrueba::EligiendoPose(bool eligiendo) {
    if (eligiendo) BotonPresionado();
}

void TapToStartPrueba::ResetBoton(float delay) {
    StartRoutine(Retraso(delay));
}

void TapToStartPrueba::ValidarClick(float retrasoClick) {
    StartRoutine(RetrasoClick(retrasoClick));
}

Routine TapToStartPrueba::Retraso(float delay) {
    const int pulsaciones = _pulsaciones;
    co_await Wait(delay);
    // Only the reset of the latest button press clears the flag: a quick second tap on a
    // button must not let its own start check through.
    if (pulsaciones == _pulsaciones) _botonPresionado = false;
}

Routine TapToStartPrueba::RetrasoClick(float delay) {
    co_await Wait(delay);
    if (_botonPresionado) co_return;  // the tap belonged to a menu button
    iniciarCarrera.Raise();
    // Switching the gate off also ends every other pending check: the race starts once.
    gameObject().SetActive(false);
    _carreraIniciada = true;
}

namespace {

const bool registeredTapToStartPrueba =
    RegisterComponent<TapToStartPrueba>("TapToStartPrueba", [](auto& type) {
        type.Operation("ResetBoton", &TapToStartPrueba::ResetBoton);
        type.Operation("ValidarClick", &TapToStartPrueba::ValidarClick);
    });

}  // namespace
