/*
 * Drops the camera on its own object to priority 0 when the race-start event is raised. CamJugador
 * answers the same event by writing 1 to its camera, so the view swaps whichever handler runs
 * first.
 */
#include "cameras/CamaraIntro.h"

#include "flow/TapToStartPrueba.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void CamaraIntro::Awake() {
    _camaraIntro = gameObject().GetComponent<VirtualCamera>();
}

void CamaraIntro::OnEnable() {
    Listen(TapToStartPrueba::iniciarCarrera, &CamaraIntro::CambiarPrioridad);
}

void CamaraIntro::CambiarPrioridad() {
    _camaraIntro->SetPriority(0);
}

namespace {

const bool registeredCamaraIntro = RegisterComponent<CamaraIntro>("CamaraIntro", [](auto& type) {
    type.Operation("CambiarPrioridad", &CamaraIntro::CambiarPrioridad);
});

}  // namespace
