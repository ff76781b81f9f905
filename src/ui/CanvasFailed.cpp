/*
 * Routes the finish events of both rival flows into MostrarPanel, where a flag lets only the first
 * call through.
 */
#include "ui/CanvasFailed.h"

#include "platform/scene/TypeBuilder.h"
#include "rivals/Enemigos.h"
#include "rivals/EnemigosPrueba.h"

void CanvasFailed::OnEnable() {
    Listen(EnemigosPrueba::llegoAlaMeta, &CanvasFailed::MostrarPanel);
    Listen(Enemigos::llegoAlaMeta, &CanvasFailed::MostrarPanel);
}

void CanvasFailed::MostrarPanel(bool prender) {
    if (yaSeActivoPanel) return;
    panel->SetActive(prender);
    // Set whatever `prender` holds, so a first call with false uses up the turn too.
    yaSeActivoPanel = true;
}

namespace {

const bool registeredCanvasFailed = RegisterComponent<CanvasFailed>(
    "CanvasFailed", [](auto& type) { type.Required("panel", &CanvasFailed::panel); });

}  // namespace
