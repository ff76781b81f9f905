/*
 * Plays the pit finale from one trigger contact. OnTriggerEnter sets a latch, spawns confetti,
 * counts the finale, shows the splash and schedules Stop. Stop announces the end of the level,
 * raises the mud camera's priority and lifts both figures; if the count has reached its threshold,
 * it also starts the Delay routine, which raises the unlock events.
 */
#include "finales/Bailarines.h"

#include "core/Capas.h"
#include "core/GameManager.h"
#include "core/ValoresEstaticos.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "platform/tween/Tweens.h"

void Bailarines::OnTriggerEnter(Collider& other) {
    Debug::Log("Hubo colision piscina");
    // The runner can fall in more than once (a respawn behind the pit); the finale plays and
    // counts toward an unlock once per level.
    if (other.gameObject().layer != Capa::Jugador || _yaTermino) return;
    _yaTermino = true;
    GameManager* manager = GameManager::Instancia();
    // Either the manager or its confetti may be missing; the finale then goes on without the
    // effect.
    TemplateRef confetti = manager != nullptr ? manager->GetConfetti() : nullptr;
    if (confetti != nullptr) {
        Instantiate(confetti, transform().position() + glm::vec3(0.0f, kAlturaConfetti, 0.0f));
    } else {
        Debug::Log("sin confetti: el nivel no lo tiene");
    }
    // Counted before Stop is scheduled, so the threshold test there includes this pit.
    ++ValoresEstaticos::NivelesPasados;
    salpicudara->SetActive(true);
    geyser->SetActive(true);
    Invoke(&Bailarines::Stop, kRetrasoStop);
}

void Bailarines::Stop() {
    porcentaje.Raise(kPasoFinal);
    terminoNivel.Raise();
    geyserPS->Stop();
    _camBarro->SetPriority(kPrioridadCamaraBarro);
    Subir(*npc);
    Subir(*novia);
    if (ValoresEstaticos::NivelesPasados >= kFinalesParaDesbloqueo) {
        // Stop does not wait for this routine; the count is reset while the delay is still
        // running.
        StartRoutine(Delay(kRetrasoDesbloqueo));
        // The pit that unlocks already counts towards the next unlock.
        ValoresEstaticos::NivelesPasados = 1;
    }
}

void Bailarines::Subir(GameObject& figura) {
    // Shown before the tween starts, so the figure is active from the beginning of its rise.
    figura.SetActive(true);
    Tweens::MoveLocalY(&figura, kAlturaFiguras, kDuracionSubida);
}

void Bailarines::BajarSlider(float delay) {
    // The same unlock routine as in Stop, but with the caller's delay and no look at the count.
    StartRoutine(Delay(delay));
}

Routine Bailarines::Delay(float delay) {
    co_await Wait(delay);
    porcentaje.Raise(kPasoDesbloqueo);
    DesbloqueoPose.Raise();
}

namespace {

const bool registeredBailarines = RegisterComponent<Bailarines>("Bailarines", [](auto& type) {
    type.Required("npc", &Bailarines::npc);
    type.Required("novia", &Bailarines::novia);
    type.Required("salpicudara", &Bailarines::salpicudara);
    type.Required("geyser", &Bailarines::geyser);
    type.Required("geyserPS", &Bailarines::geyserPS);
    type.Required("_camBarro", &Bailarines::_camBarro);
    type.Operation("Stop", &Bailarines::Stop);
    type.Operation("BajarSlider", &Bailarines::BajarSlider);
});

}  // namespace
