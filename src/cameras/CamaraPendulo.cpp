/*
 * Raises and lowers the camera on its own object in answer to two runner events, writing through
 * the reference that Awake caches.
 */
#include "cameras/CamaraPendulo.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/JugadorPrueba.h"

void CamaraPendulo::Awake() {
    _camaraJugador = gameObject().GetComponent<VirtualCamera>();
}

void CamaraPendulo::OnEnable() {
    Listen(JugadorPrueba::cambiarCamara, &CamaraPendulo::CambiarPrioridadIntro);
    Listen(JugadorPrueba::volverAcamara, &CamaraPendulo::BajarPrioridad);
}

void CamaraPendulo::CambiarPrioridadIntro() {
    // 5 beats the 1 that CamJugador writes, so the player camera need not be lowered first.
    _camaraJugador->SetPriority(5);
}

void CamaraPendulo::BajarPrioridad() {
    // CamJugador writes 1 on the same event, so its camera outranks this one in either order of
    // the handlers.
    _camaraJugador->SetPriority(0);
}

namespace {

const bool registeredCamaraPendulo =
    RegisterComponent<CamaraPendulo>("CamaraPendulo", [](auto& type) {
        type.Operation("CambiarPrioridadIntro", &CamaraPendulo::CambiarPrioridadIntro);
        type.Operation("BajarPrioridad", &CamaraPendulo::BajarPrioridad);
    });

}  // namespace
