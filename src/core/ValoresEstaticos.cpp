/*
 * Zeroes the process-wide counters and registers that reset as an engine hook during static
 * initialization.
 */
#include "core/ValoresEstaticos.h"

#include "platform/scene/Engine.h"

// A counter left out here would carry its value over into the next engine.
void ValoresEstaticos::Reset() {
    NivelesPasados = 0;
    ProgresoDesbloqueo = 0;
    TipoDeCarga = 0;
    CantidadDinero = 0;
    CantidadDineroAnterior = 0;
    CargasDesbloqueadas = 0;
    progresoTween = 0;
    DineroEnElNivel = 0;
}

namespace {

const bool registeredValoresEstaticos = [] {
    Engine::AddResetHook(&ValoresEstaticos::Reset);
    return true;
}();

}  // namespace
