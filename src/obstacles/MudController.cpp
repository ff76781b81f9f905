#include "obstacles/MudController.h"

#include "core/Etiquetas.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"

namespace {

constexpr float kVidaLodo = 2.0f;

}  // namespace

void MudController::Start() {
    if (mudParticle) mudParticle->SetActive(false);
}

void MudController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != Etiqueta::Mud) return;
    if (mudParticle) mudParticle->SetActive(true);
    lifeCont = kVidaLodo;
}

void MudController::Update() {
    if (lifeCont <= 0.0f) return;
    lifeCont -= Time::deltaTime;
    if (lifeCont > 0.0f) return;
    lifeCont = 0.0f;
    if (mudParticle) mudParticle->SetActive(false);
}

namespace {

const bool registeredMudController = RegisterComponent<MudController>(
    "MudController", [](auto& type) { type.Required("mudParticle", &MudController::mudParticle); });

}  // namespace
