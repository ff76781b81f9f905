/*
 * Plays one scripted series of presses and releases against a runner loaded from a fixture:
 * touches are queued with their times, RunUntil plays the frames that consume them, and the
 * follower, the respawned flag and the animator's Correr flag are checked between those steps.
 */
#include <gtest/gtest.h>

#include "flow/Intro.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "player/MovimientoJugador.h"
#include "support/TestGame.h"

namespace {

TEST(MovimientoJugador, RunsWithTheFingerOnceThePoseFlowRaceHasStarted) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("player/pose_runner.json"), "");
    GameObject* runner = game.engine.Find("Jugador");
    auto* follower = runner->GetComponent<PathFollower>();
    auto* control = runner->GetComponent<MovimientoJugador>();
    game.engine.input().Queue({0.1, true, {540, 900}});
    game.engine.input().Queue({0.2, false, {540, 900}});
    game.RunUntil(0.3);
    EXPECT_FALSE(follower->follow);  // before the start
    Intro::inicioCarrera.Raise();
    Intro::inicioCarrera.Raise();  // twice: the same as once
    // Set by hand, as no respawn happens in this test, so that the check below shows the next
    // press clearing it.
    control->respawned = true;
    game.engine.input().Queue({0.5, true, {540, 900}});
    game.RunUntil(0.6);
    EXPECT_TRUE(follower->follow);
    EXPECT_FALSE(control->respawned);
    EXPECT_TRUE(runner->GetComponent<Animator>()->GetBool("Correr"));
    game.engine.input().Queue({0.7, false, {540, 900}});
    game.RunUntil(0.8);
    EXPECT_FALSE(follower->follow);
    EXPECT_FALSE(runner->GetComponent<Animator>()->GetBool("Correr"));
}

}  // namespace
