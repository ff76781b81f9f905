#include "cameras/CamaraPiscina.h"

#include "finales/Piscina.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void CamaraPiscina::Awake() {
    _camaraJugador = gameObject().GetComponent<VirtualCamera>();
}

void CamaraPiscina::OnEnable() {
    Piscina::cambiarCamara.Subscribe(this, &CamaraPiscina::CambiarPrioridadIntro);
}

void CamaraPiscina::OnDisable() {
    Piscina::cambiarCamara.Unsubscribe(this, &CamaraPiscina::CambiarPrioridadIntro);
}

void CamaraPiscina::CambiarPrioridadIntro() {
    _camaraJugador->SetPriority(14);
}

namespace {

const bool registered = RegisterComponent<CamaraPiscina>("CamaraPiscina", [](auto& type) {
    type.Operation("CambiarPrioridadIntro", &CamaraPiscina::CambiarPrioridadIntro);
});

}  // namespace
