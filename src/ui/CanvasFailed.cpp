#include "ui/CanvasFailed.h"

#include "platform/scene/TypeBuilder.h"
#include "rivals/Enemigos.h"
#include "rivals/EnemigosPrueba.h"

void CanvasFailed::OnEnable() {
    EnemigosPrueba::llegoAlaMeta.Subscribe(this, &CanvasFailed::MostrarPanel);
    Enemigos::llegoAlaMeta.Subscribe(this, &CanvasFailed::MostrarPanel);
}

void CanvasFailed::OnDisable() {
    EnemigosPrueba::llegoAlaMeta.Unsubscribe(this, &CanvasFailed::MostrarPanel);
    Enemigos::llegoAlaMeta.Unsubscribe(this, &CanvasFailed::MostrarPanel);
}

void CanvasFailed::MostrarPanel(bool prender) {
    if (yaSeActivoPanel) return;
    panel->SetActive(prender);
    yaSeActivoPanel = true;
}

namespace {

const bool registered = RegisterComponent<CanvasFailed>(
    "CanvasFailed", [](auto& type) { type.Required("panel", &CanvasFailed::panel); });

}  // namespace
