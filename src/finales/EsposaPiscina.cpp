/*
 * Picks one partner model by the current skin number, at start and again on skin changes, so that
 * the runner's arrival at the pool only has to switch on the model already held.
 */
#include "finales/EsposaPiscina.h"

#include "partner/SkinActual.h"
#include "partner/SkinsEsposas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovJugadorPrueba.h"

void EsposaPiscina::Start() {
    ActualizarEsposa();
}

void EsposaPiscina::OnEnable() {
    Listen(SkinsEsposas::skinActualizada, &EsposaPiscina::ActualizarEsposa);
    Listen(MovJugadorPrueba::onLlegoPiscina, &EsposaPiscina::PrenderEsposa);
}

void EsposaPiscina::ActualizarEsposa() {
    // The skin number is the list index: skin 1 takes the second entry.
    _esposaActual = esposa[static_cast<std::size_t>(SkinActual(skinsSeleccionada))];
}

void EsposaPiscina::PrenderEsposa() {
    if (GameObject* actual = _esposaActual.get()) actual->SetActive(true);
}

namespace {

const bool registeredEsposaPiscina = RegisterComponent<EsposaPiscina>(
    "EsposaPiscina",
    [](auto& type) { type.Required("esposa", &EsposaPiscina::esposa).MinLength(3); });

}  // namespace
