#include "flow/Intro.h"

#include "flow/SeleccionDePose.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"

void Intro::OnEnable() {
    SeleccionDePose::eligiendoPose.Subscribe(this, &Intro::SeleccionarDePoses);
}

void Intro::OnDisable() {
    SeleccionDePose::eligiendoPose.Unsubscribe(this, &Intro::SeleccionarDePoses);
}

void Intro::Update() {
    // The guard is set only once a start is decided, so two quick taps may both decide; the
    // listeners of the start give the same result when called twice.
    if (Input::GetTouchDown() && !seTocoLaPantalla) {
        Debug::Log(eligiendoPose);
        StartRoutine(Delay(0.5f));
    }
}

void Intro::SeleccionarDePoses(bool eligiendo) {
    eligiendoPose = eligiendo;
}

void Intro::IniciarCarrera(float delay) {
    StartRoutine(Delay(delay));
}

Routine Intro::Delay(float delay) {
    co_await Wait(delay);
    if (eligiendoPose) co_return;
    inicioCarrera.Raise();
    seTocoLaPantalla = true;
    Debug::Log("Se incio la carrera");
}

namespace {

const bool registered = RegisterComponent<Intro>(
    "Intro", [](auto& type) { type.Operation("IniciarCarrera", &Intro::IniciarCarrera); });

}  // namespace
