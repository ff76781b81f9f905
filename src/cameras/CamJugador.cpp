/*
 * Raises the virtual camera on its own object to priority 1 on either of two events. Awake caches
 * the camera, and the handler writes through that reference without a check.
 */
#include "cameras/CamJugador.h"

#include "flow/TapToStartPrueba.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/JugadorPrueba.h"

void CamJugador::Awake() {
    _camaraJugador = gameObject().GetComponent<VirtualCamera>();
}

void CamJugador::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &CamJugador::CambiarPrioridadIntro);
    // CamaraPendulo drops its camera from 5 to 0 on this same event, which lets this camera's 1
    // win over it again.
    Listen(JugadorPrueba::volverAcamara, &CamJugador::CambiarPrioridadIntro);
}

void CamJugador::CambiarPrioridadIntro() {
    _camaraJugador->SetPriority(1);
}

namespace {

const bool registeredCamJugador = RegisterComponent<CamJugador>("CamJugador", [](auto& type) {
    type.Operation("CambiarPrioridadIntro", &CamJugador::CambiarPrioridadIntro);
});

}  // namespace
