#include "flow/Intro.h"

#include <algorithm>

#include "flow/SeleccionDePose.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"

void Intro::OnEnable() {
    Listen(SeleccionDePose::eligiendoPose, &Intro::SeleccionarDePoses);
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
    // Quick presses interleave (true, true, false, false): the choice is under way until the
    // last press's false, so a second quick tap on the button cannot start the race either.
    _eleccionesEnCurso = eligiendo ? _eleccionesEnCurso + 1 : std::max(0, _eleccionesEnCurso - 1);
    eligiendoPose = _eleccionesEnCurso > 0;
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

const bool registeredIntro = RegisterComponent<Intro>(
    "Intro", [](auto& type) { type.Operation("IniciarCarrera", &Intro::IniciarCarrera); });

}  // namespace
