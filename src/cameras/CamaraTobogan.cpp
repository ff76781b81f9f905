#include "cameras/CamaraTobogan.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovJugadorPrueba.h"

void CamaraTobogan::Awake() {
    _camaraJugador = gameObject().GetComponent<VirtualCamera>();
}

void CamaraTobogan::OnEnable() {
    MovJugadorPrueba::seTiraPorElTobogan.Subscribe(this, &CamaraTobogan::CambiarPrioridadIntro);
}

void CamaraTobogan::OnDisable() {
    MovJugadorPrueba::seTiraPorElTobogan.Unsubscribe(this, &CamaraTobogan::CambiarPrioridadIntro);
}

void CamaraTobogan::CambiarPrioridadIntro() {
    _camaraJugador->SetPriority(10);
}

namespace {

const bool registered = RegisterComponent<CamaraTobogan>("CamaraTobogan", [](auto& type) {
    type.Operation("CambiarPrioridadIntro", &CamaraTobogan::CambiarPrioridadIntro);
});

}  // namespace
