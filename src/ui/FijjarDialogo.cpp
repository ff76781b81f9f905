#include "ui/FijjarDialogo.h"

#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/view/Camera.h"

void FijjarDialogo::Start() {
    _camaraMain = &Camera::View();
}

void FijjarDialogo::Update() {
    // Behind the camera the point comes out mirrored; the bubble goes there all the same.
    const glm::vec3 punto = _camaraMain->WorldToScreenPoint(transform().position());
    GameObject& burbuja = dialogo->gameObject();
    if (auto* rect = burbuja.GetComponent<RectTransform>()) {
        rect->SetScreenPosition(glm::vec2(punto));
    } else {
        burbuja.transform.SetPosition(punto);
    }
}

namespace {

const bool registeredFijjarDialogo = RegisterComponent<FijjarDialogo>(
    "FijjarDialogo", [](auto& type) { type.Required("dialogo", &FijjarDialogo::dialogo); });

}  // namespace
