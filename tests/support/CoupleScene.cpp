/*
 * Loads the couple fixture, keeps pointers to the runner's components and drives the scene by
 * queued touches and raised events. The pointers are looked up once, in the constructor, so they
 * go stale if a test loads another scene.
 */
#include "support/CoupleScene.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "flow/TapToStartPrueba.h"
#include "platform/scene/GameObject.h"
#include "support/Touchable.h"

CoupleScene::CoupleScene() {
    const std::string error = game.LoadFixture("player/couple.json");
    EXPECT_EQ(error, "");
    runner = game.engine.Find("Jugador");
    jugador = runner->GetComponent<JugadorPrueba>();
    movimiento = runner->GetComponent<MovJugadorPrueba>();
    follower = runner->GetComponent<PathFollower>();
    animator = runner->GetComponent<Animator>();
    game.Frames(1);
}

Collider& CoupleScene::Obstacle(int layer, const std::string& tag) {
    return Touchable(game.engine, layer, tag, {10.0f, 0.0f, 0.0f});
}

void CoupleScene::Press(double at) {
    // Press and Release use the same point, so a pair of them makes a tap without a drag.
    game.engine.input().Queue({at, true, {540, 700}});
}

void CoupleScene::Release(double at) {
    game.engine.input().Queue({at, false, {540, 700}});
}

void CoupleScene::StartRace() {
    // As the gate does it: once, and the gate goes.
    TapToStartPrueba::iniciarCarrera.Raise();
    game.engine.Find("InicioCarrera")->SetActive(false);
}
