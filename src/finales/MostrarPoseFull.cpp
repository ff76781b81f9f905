/*
 * Enables the full-pose image on the unlock event from Bailarines, which is separate from its
 * level-finished event, so finishing a level does not by itself show the picture here.
 */
#include "finales/MostrarPoseFull.h"

#include "finales/Bailarines.h"
#include "platform/scene/TypeBuilder.h"

void MostrarPoseFull::OnEnable() {
    Listen(Bailarines::DesbloqueoPose, &MostrarPoseFull::PoseFull);
}

void MostrarPoseFull::PoseFull() {
    posefull->SetEnabled(true);
}

namespace {

const bool registeredMostrarPoseFull =
    RegisterComponent<MostrarPoseFull>("MostrarPoseFull", [](auto& type) {
        type.Required("posefull", &MostrarPoseFull::posefull);
        type.Operation("PoseFull", &MostrarPoseFull::PoseFull);
    });

}  // namespace
