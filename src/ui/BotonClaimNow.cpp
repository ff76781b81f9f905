#include "ui/BotonClaimNow.h"

#include "core/ValoresEstaticos.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kEscenaInicio = 0;
// The last level of the shipped build: the claim goes back through the boot scene from there.
constexpr int kUltimoNivel = 8;

// Unlike the next-level button, the claim wraps through the boot scene, which then starts the
// levels again.
int SiguienteEscena() {
    const int activa = SceneManager::ActiveIndex();
    // A build shorter than the shipped one has nothing past its last scene either.
    if (activa == kUltimoNivel || activa + 1 >= SceneManager::Count()) return kEscenaInicio;
    return activa + 1;
}

}  // namespace

int BotonClaimNow::CargasTrasReclamar(int cargas) {
    if (cargas > 1) return cargas;
    return cargas == 1 ? 2 : 1;
}

void BotonClaimNow::Desbloquear() {
    const int cargas = Prefs::GetInt(cargasDesPrefName, 0);
    if (cargas <= 1) {
        const int nuevas = CargasTrasReclamar(cargas);
        ValoresEstaticos::CargasDesbloqueadas = nuevas;
        Prefs::SetInt(cargasDesPrefName, nuevas);
    }
    SceneManager::LoadScene(SiguienteEscena());
}

void BotonClaimNow::Tween() {
    Tweens::Scale(boton.get(), glm::vec3(escala), duracion).Delay(delay).Ease(Ease::OutBack);
}

namespace {

const bool registeredBotonClaimNow =
    RegisterComponent<BotonClaimNow>("BotonClaimNow", [](auto& type) {
        type.Required("escala", &BotonClaimNow::escala).Positive();
        type.Required("duracion", &BotonClaimNow::duracion).Positive();
        type.Required("delay", &BotonClaimNow::delay).NonNegative();
        type.Required("boton", &BotonClaimNow::boton);
        type.Operation("Desbloquear", &BotonClaimNow::Desbloquear);
        type.Operation("Tween", &BotonClaimNow::Tween);
    });

}  // namespace
