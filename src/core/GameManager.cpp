#include "core/GameManager.h"

#include "core/ValoresEstaticos.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"

void GameManager::Awake() {
    instancia_ = this;
    // A level's money is its own: the results line shows what this level collected.
    ValoresEstaticos::DineroEnElNivel = 0;
    // Even the first state is applied later, never inside the call that asks for it.
    StartRoutine(RetrasoCambio(Estado::PLAY, 0.0f));
}

void GameManager::Start() {
    templateHit1 = Resources::Load("Impact");
    templateHit2 = Resources::Load("Impact2");
    templateHit3 = Resources::Load("Impact3");
    templateConfetti = Resources::Load("ConfettiShowerRainbow");
}

void GameManager::Update() {
    // No look at _cambioDeEstado: a repeat request while one is pending sets the same state.
    if (_estado == Estado::PLAY && llegoAlaMeta()) {
        StartRoutine(RetrasoCambio(Estado::NIVEL_COMPLETADO, 0.0f));
    }
}

void GameManager::CambiarEstado(Estado nuevoEstado, float retraso) {
    StartRoutine(RetrasoCambio(nuevoEstado, retraso));
}

Routine GameManager::RetrasoCambio(Estado nuevoEstado, float retraso) {
    _cambioDeEstado = true;
    co_await Wait(retraso);
    TerminarEstado();
    _estado = nuevoEstado;
    ComenzarEstado(nuevoEstado);
    _cambioDeEstado = false;
}

TemplateRef GameManager::GetHit() const {
    switch (Random::Range(0, 3)) {
        case 0:
            return templateHit1;
        case 1:
            return templateHit2;
        default:
            return templateHit3;
    }
}

namespace {

const bool registeredGameManager = RegisterComponent<GameManager>(
    "GameManager", [](auto& type) { type.Optional("Explosion", &GameManager::Explosion); });

}  // namespace
