/*
 * Steps the carry type on a button press and brackets the press with eligiendoPose, true at once
 * and false half a second later.
 */
#include "flow/SeleccionDePose.h"

#include "core/ValoresEstaticos.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/Prefs.h"

void SeleccionDePose::BotonElegirPose() {
    eligiendoPose.Raise(true);  // this tap must not start the race
    const int desbloqueadas = Prefs::GetInt(cargasDesPrefName, 0);
    // With 2 stored, presses go 0, 1, 2 and back to 0.
    if (ValoresEstaticos::TipoDeCarga < desbloqueadas) {
        ++ValoresEstaticos::TipoDeCarga;
    } else {
        ValoresEstaticos::TipoDeCarga = 0;
    }
    // Raised after the change, so listeners read the new type.
    cambiarPose.Raise();
    // Intro counts these pairs, so a press needs its matching false.
    StartRoutine(Delay(0.5f));
}

void SeleccionDePose::PermitirMovimiento(float delay) {
    StartRoutine(Delay(delay));
}

Routine SeleccionDePose::Delay(float delay) {
    co_await Wait(delay);
    eligiendoPose.Raise(false);
}

namespace {

const bool registeredSeleccionDePose =
    RegisterComponent<SeleccionDePose>("SeleccionDePose", [](auto& type) {
        type.Operation("BotonElegirPose", &SeleccionDePose::BotonElegirPose);
        type.Operation("PermitirMovimiento", &SeleccionDePose::PermitirMovimiento);
    });

}  // namespace
