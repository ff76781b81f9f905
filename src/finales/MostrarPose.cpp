/*
 * Enables the pose canvas when Bailarines raises terminoNivel; the same action is registered as an
 * operation, so it can also be triggered by name.
 */
#include "finales/MostrarPose.h"

#include "finales/Bailarines.h"
#include "platform/scene/TypeBuilder.h"

void MostrarPose::OnEnable() {
    Listen(Bailarines::terminoNivel, &MostrarPose::Mostrar);
}

void MostrarPose::Mostrar() {
    pose->SetEnabled(true);
}

namespace {

const bool registeredMostrarPose = RegisterComponent<MostrarPose>("MostrarPose", [](auto& type) {
    type.Required("pose", &MostrarPose::pose);
    type.Operation("Mostrar", &MostrarPose::Mostrar);
});

}  // namespace
