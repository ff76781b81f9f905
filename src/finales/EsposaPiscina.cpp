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
    SkinsEsposas::skinActualizada.Subscribe(this, &EsposaPiscina::ActualizarEsposa);
    MovJugadorPrueba::onLlegoPiscina.Subscribe(this, &EsposaPiscina::PrenderEsposa);
}

void EsposaPiscina::OnDisable() {
    SkinsEsposas::skinActualizada.Unsubscribe(this, &EsposaPiscina::ActualizarEsposa);
    MovJugadorPrueba::onLlegoPiscina.Unsubscribe(this, &EsposaPiscina::PrenderEsposa);
}

void EsposaPiscina::ActualizarEsposa() {
    _esposaActual = esposa[static_cast<std::size_t>(SkinActual(skinsSeleccionada))];
}

void EsposaPiscina::PrenderEsposa() {
    if (GameObject* actual = _esposaActual.get()) actual->SetActive(true);
}

namespace {

const bool registered = RegisterComponent<EsposaPiscina>("EsposaPiscina", [](auto& type) {
    type.Required("esposa", &EsposaPiscina::esposa).MinLength(3);
});

}  // namespace
