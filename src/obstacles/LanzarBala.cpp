/*
 * Fires projectiles from a routine that waits, spawns a copy at the spawn point and pushes it
 * along X. Each copy is handed to a capped list, which bounds how many stay alive.
 */
#include "obstacles/LanzarBala.h"

#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"

namespace {

constexpr float kEmpuje = 5.0f;

}  // namespace

void LanzarBala::OnEnable() {
    StartRoutine(Loop());
}

void LanzarBala::DispararBala() {
    // This loop runs beside the existing one: with a 3 s delay, two loops give two shots every 3
    // s.
    StartRoutine(Loop());
}

Routine LanzarBala::Loop() {
    for (;;) {
        // Read at every wait, so a changed delay counts from the next shot.
        co_await Wait(delay);
        Disparar();
    }
}

void LanzarBala::Disparar() {
    // Without a spawn point the shot is skipped, but the loop goes on and tries again after the
    // next delay.
    if (!spawnBala) return;
    bala = Instantiate(balaTemplate, spawnBala->transform.position());
    // Added before the Rigidbody check, so a projectile that cannot be pushed still counts towards
    // the cap.
    balas_.Add(bala.get(), maximoDeCopias);
    balaRB = bala ? bala->GetComponent<Rigidbody>() : nullptr;
    if (!balaRB) {
        Debug::Log("la bala no tiene Rigidbody");
        return;
    }
    // Spawned without rotation, so its own X axis is the world's.
    const float x = direccion == 1 ? kEmpuje : -kEmpuje;
    balaRB->AddRelativeForce(glm::vec3(x, 0.0f, 0.0f), ForceMode::Impulse);
}

namespace {

const bool registeredLanzarBala = RegisterComponent<LanzarBala>("LanzarBala", [](auto& type) {
    type.Required("spawnBala", &LanzarBala::spawnBala);
    type.Required("balaTemplate", &LanzarBala::balaTemplate);
    type.Optional("delay", &LanzarBala::delay).Positive();
    type.Required("direccion", &LanzarBala::direccion);
    type.Optional("maximoDeCopias", &LanzarBala::maximoDeCopias).Positive();
    type.Operation("DispararBala", &LanzarBala::DispararBala);
});

}  // namespace
