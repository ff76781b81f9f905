/*
 * Switches the mud particles on at a mud contact and counts down in Update to switch them off. The
 * lifeCont timer links the two: contacts refill it and frames drain it.
 */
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

bool MudController::HearsTrigger(int, const std::string& otherTag) const {
    return otherTag == Etiqueta::Mud;
}

void MudController::OnTriggerEnter(Collider& other) {
    if (!HearsTrigger(other.gameObject().layer, other.gameObject().tag)) return;
    if (mudParticle) mudParticle->SetActive(true);
    // Set, not added: contacts at 0 s and 1.5 s hide the particles at about 3.5 s.
    lifeCont = kVidaLodo;
}

void MudController::Update() {
    if (lifeCont <= 0.0f) return;
    lifeCont -= Time::deltaTime;
    // Past this point runs only on the frame where the timer runs out.
    if (lifeCont > 0.0f) return;
    lifeCont = 0.0f;
    if (mudParticle) mudParticle->SetActive(false);
}

namespace {

const bool registeredMudController = RegisterComponent<MudController>(
    "MudController", [](auto& type) { type.Required("mudParticle", &MudController::mudParticle); });

}  // namespace
