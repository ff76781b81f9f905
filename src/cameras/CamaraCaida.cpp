#include "cameras/CamaraCaida.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovJugadorPrueba.h"

void CamaraCaida::Awake() {
    _camaraJugador = gameObject().GetComponent<VirtualCamera>();
}

void CamaraCaida::OnEnable() {
    MovJugadorPrueba::salioDelTobogan.Subscribe(this, &CamaraCaida::CambiarPrioridadIntro);
}

void CamaraCaida::OnDisable() {
    MovJugadorPrueba::salioDelTobogan.Unsubscribe(this, &CamaraCaida::CambiarPrioridadIntro);
}

void CamaraCaida::CambiarPrioridadIntro() {
    _camaraJugador->SetPriority(11);
}

namespace {

const bool registered = RegisterComponent<CamaraCaida>("CamaraCaida", [](auto& type) {
    type.Operation("CambiarPrioridadIntro", &CamaraCaida::CambiarPrioridadIntro);
});

}  // namespace
