/*
 * Moves the view between three cameras by priority. The race-start event writes 0 to the intro
 * camera and 1 to the player camera; from then on Update polls the finish flag in GameManager, and
 * once it is set the final camera gets 5.
 */
#include "cameras/ControlCamara.h"

#include "core/GameManager.h"
#include "flow/Intro.h"
#include "platform/scene/TypeBuilder.h"

void ControlCamara::OnEnable() {
    Listen(Intro::inicioCarrera, &ControlCamara::CambiarCamaraIntro);
}

void ControlCamara::Update() {
    const GameManager* manager = GameManager::Instancia();
    // Without a manager, or before the finish, the priorities stay as they were.
    if (manager == nullptr || !manager->llegoAlaMeta()) return;
    _camaraJugador->SetPriority(0);
    _camaraFinal->SetPriority(5);
}

void ControlCamara::CambiarCamaraIntro() {
    _camaraIntro->SetPriority(0);
    _camaraJugador->SetPriority(1);
}

namespace {

const bool registeredControlCamara =
    RegisterComponent<ControlCamara>("ControlCamara", [](auto& type) {
        type.Required("_camaraJugador", &ControlCamara::_camaraJugador);
        type.Required("_camaraFinal", &ControlCamara::_camaraFinal);
        type.Required("_camaraIntro", &ControlCamara::_camaraIntro);
        type.Operation("CambiarCamaraIntro", &ControlCamara::CambiarCamaraIntro);
    });

}  // namespace
