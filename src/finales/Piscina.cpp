/*
 * Plays the pool ending as one timed sequence: arrival starts the water effects, and a routine
 * then stops them, raises the couple and announces the camera change and the finish.
 */
#include "finales/Piscina.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "player/MovJugadorPrueba.h"

void Piscina::OnEnable() {
    Listen(MovJugadorPrueba::onLlegoPiscina, &Piscina::SecuenciaFinal);
}

void Piscina::SecuenciaFinal() {
    geyserGO->SetActive(true);
    splash->SetActive(true);
    geyser->Play();
    salpicadura->Play();
    StartRoutine(Retraso(1.0f));
}

Routine Piscina::Retraso(float delay) {
    co_await Wait(delay);
    geyser->Stop();
    salpicadura->Stop();
    Esposo->SetActive(true);
    Tweens::MoveLocalY(Esposo.get(), 0.086f, 0.5f);
    Esposa->SetActive(true);
    Tweens::MoveLocalY(Esposa.get(), 0.1017f, 0.5f);
    cambiarCamara.Raise();
    // Counted from the start of the 0.5 s rise, so the couple rests for 0.8 s before the finish is
    // announced, 2.3 s after arrival.
    co_await Wait(1.3);
    terminoNivel.Raise();
}

namespace {

const bool registeredPiscina = RegisterComponent<Piscina>("Piscina", [](auto& type) {
    type.Required("geyser", &Piscina::geyser);
    type.Required("geyserGO", &Piscina::geyserGO);
    type.Required("salpicadura", &Piscina::salpicadura);
    type.Required("splash", &Piscina::splash);
    type.Required("Esposo", &Piscina::Esposo);
    type.Required("Esposa", &Piscina::Esposa);
});

}  // namespace
