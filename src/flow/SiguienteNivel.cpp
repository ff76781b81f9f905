/*
 * Loads the next scene or reloads the active one, reading the active index at the call, so no
 * progress is kept here.
 */
#include "flow/SiguienteNivel.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeBuilder.h"

void SiguienteNivel::PasarNivel() {
    const int activo = SceneManager::ActiveIndex();
    const int total = SceneManager::Count();
    // With 6 scenes, index 2 leads to 3 and index 5 wraps to 1.
    SceneManager::LoadScene(activo == total - 1 ? 1 : activo + 1);
}

void SiguienteNivel::Retry() {
    SceneManager::LoadScene(SceneManager::ActiveIndex());
}

namespace {

const bool registeredSiguienteNivel =
    RegisterComponent<SiguienteNivel>("SiguienteNivel", [](auto& type) {
        type.Operation("PasarNivel", &SiguienteNivel::PasarNivel);
        type.Operation("Retry", &SiguienteNivel::Retry);
    });

}  // namespace
