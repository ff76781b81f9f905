/*
 * Drives the running couple through a CoupleScene and checks running, knock-downs, respawns, the
 * slide and the camera points. Tests queue touches with Press and Release or call the runner's
 * components directly, then play frames and read the follower, the animator, the log and the
 * recorded events. Queued input shows no effect until frames are played. The follower's percent
 * falls from 1 towards 0 as the couple advances, so checkpoints further along have smaller values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/view/ParticleSystem.h"
#include "rivals/EnemigosPrueba.h"
#include "support/CoupleScene.h"

namespace {

// Converts seconds to frames at 60 a second, so 3.5 gives 210; rounding keeps a product that lands
// just under a whole number from losing a frame.
int Frame(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

class Runner : public ::testing::Test {
  protected:
    CoupleScene scene;
};

TEST_F(Runner, TheStartTapDoesNotRunAndThenTheFingerRunsAndStops) {
    scene.Press(0.1);  // before the race: the gate's tap
    scene.Release(0.2);
    scene.PlayTo(0.35);
    EXPECT_FALSE(scene.follower->follow);
    scene.PlayTo(0.5);  // the gate has started the race at 0.4
    EXPECT_EQ(scene.events.Count("TapToStartPrueba.iniciarCarrera"), 1);
    EXPECT_FALSE(scene.follower->follow);
    EXPECT_FALSE(scene.Correr());

    scene.Press(1.0);
    scene.PlayTo(1.0);
    EXPECT_TRUE(scene.follower->follow);
    EXPECT_TRUE(scene.Correr());
    EXPECT_TRUE(scene.game.log.Contains("El valor de correr es: True"));
    scene.PlayTo(2.0);
    const double percent = scene.follower->percent();
    EXPECT_LT(percent, 1.0);
    scene.Release(2.0);
    scene.PlayTo(3.0);
    EXPECT_FALSE(scene.follower->follow);
    EXPECT_FALSE(scene.Correr());
    // The release is queued after the frames up to 2.0 have been played, so the couple may move
    // slightly before it takes effect; the tolerance covers that.
    EXPECT_NEAR(scene.follower->percent(), percent, 0.002);
}

TEST_F(Runner, AKnockDownStopsTheCoupleAndTheCheckpointTakesThemBackTwoSecondsLater) {
    scene.StartRace();
    scene.Press(0.1);
    scene.PlayTo(1.0);
    Collider& obstacle = scene.Obstacle(8, "Segundo");
    const std::int64_t hitFrame = scene.game.frame() - 1;  // the frame just played
    scene.jugador->OnTriggerEnter(obstacle);
    scene.jugador->OnTriggerEnter(obstacle);  // the same moment: one knock-down
    EXPECT_EQ(scene.events.Count("JugadorPrueba.golpeObstaculo"), 1);
    EXPECT_TRUE(scene.animator->GetBool("CaerHaciaDelante"));
    EXPECT_FALSE(scene.Correr());
    EXPECT_FALSE(scene.follower->follow);
    EXPECT_FALSE(scene.movimiento->enabled());

    // A finger held through the knock-down is not seen when lifted meanwhile.
    scene.Release(1.5);
    // Stops one frame short of the two-second wait, so the single frame played next is the exact
    // one that must bring the couple back: 2 s at 60 frames a second is hitFrame + 120.
    scene.PlayTo(1.0 + 2.0 - 1.0 / 60.0);
    EXPECT_TRUE(scene.jugador->checkChoque());
    scene.game.Frames(1);
    EXPECT_EQ(scene.game.frame() - 1, hitFrame + 120);
    EXPECT_FALSE(scene.jugador->checkChoque());
    EXPECT_NEAR(scene.follower->percent(), 0.6, 1e-6);
    EXPECT_FALSE(scene.animator->GetBool("CaerHaciaDelante"));
    EXPECT_TRUE(scene.movimiento->enabled());
    scene.PlayTo(4.0);
    EXPECT_FALSE(scene.follower->follow);  // stands until the next press
    scene.Press(4.1);
    scene.PlayTo(4.2);
    EXPECT_TRUE(scene.follower->follow);
}

struct Respawn {
    int layer;
    const char* tag;
    double percent;  // < 0: stays down
    bool announces;  // "Reset segundo Obstaculo"
};

// Runner already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RespawnTable : public Runner, public ::testing::WithParamInterface<Respawn> {};

TEST_P(RespawnTable, ChoosesTheCheckpointByLayerAndTag) {
    scene.StartRace();
    scene.game.Frames(1);
    const double before = scene.follower->percent();
    scene.jugador->OnTriggerEnter(scene.Obstacle(GetParam().layer, GetParam().tag));
    scene.PlayTo(Time::time + 2.1);
    EXPECT_EQ(scene.game.log.Count("Reset segundo Obstaculo"), GetParam().announces ? 1 : 0);
    if (GetParam().percent < 0) {
        EXPECT_TRUE(scene.jugador->checkChoque());
        EXPECT_FALSE(scene.movimiento->enabled());
        EXPECT_DOUBLE_EQ(scene.follower->percent(), before);
    } else {
        EXPECT_FALSE(scene.jugador->checkChoque());
        EXPECT_NEAR(scene.follower->percent(), GetParam().percent, 1e-6);
    }
}

// In these rows the tag picks the place (Primer 0.9, Segundo 0.6, Tercer 0.3) and the layer
// decides whether that tag counts: Segundo brings the couple back on layer 7 but not on 6. The
// lower-case row shows that tags are case-sensitive. The log message depends on both, as layer 9
// logs it for Segundo and not for Tercer.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, RespawnTable,
    ::testing::Values(Respawn{6, "Primer", 0.9, false}, Respawn{6, "Segundo", -1, false},
                      Respawn{6, "Tercer", 0.3, false}, Respawn{7, "Segundo", 0.6, false},
                      Respawn{7, "Primer", -1, false}, Respawn{8, "Primer", 0.9, false},
                      Respawn{8, "Segundo", 0.6, false}, Respawn{9, "Segundo", 0.6, true},
                      Respawn{9, "Tercer", 0.3, false}, Respawn{15, "Primer", 0.9, true},
                      Respawn{21, "Primer", 0.9, true}, Respawn{21, "Tercer", -1, false},
                      Respawn{8, "primer", -1, false}));

TEST_F(Runner, OnlyObstacleLayersKnockDown) {
    scene.StartRace();
    for (int layer : {0, 3, 12, 13, 16, 20}) {
        scene.jugador->OnTriggerEnter(scene.Obstacle(layer, "Primer"));
    }
    EXPECT_EQ(scene.events.Count("JugadorPrueba.golpeObstaculo"), 0);
    // Collisions knock down on layers 6 and 7 only.
    Collider& solid8 = scene.Obstacle(8, "Primer");
    Collision collision{&solid8, &solid8.gameObject()};
    scene.jugador->OnCollisionEnter(collision);
    EXPECT_EQ(scene.events.Count("JugadorPrueba.golpeObstaculo"), 0);
    Collider& solid7 = scene.Obstacle(7, "Segundo");
    collision = {&solid7, &solid7.gameObject()};
    scene.jugador->OnCollisionEnter(collision);
    EXPECT_EQ(scene.events.Count("JugadorPrueba.golpeObstaculo"), 1);
}

// The copy spawned by the last knock-down: effects are the only copies in this scene.
GameObject* LastEffect(CoupleScene& scene) {
    // Runs through the whole list without stopping, so the last match in engine order wins; null
    // when there is no effect.
    GameObject* found = nullptr;
    for (const auto& object : scene.game.engine.objects()) {
        if (object->GetComponent<ParticleSystem>() != nullptr) found = object.get();
    }
    return found;
}

TEST_F(Runner, LayerSevenShowsTheExplosionByTriggerAndAHitByCollision) {
    scene.StartRace();
    scene.game.Frames(1);
    scene.jugador->OnTriggerEnter(scene.Obstacle(7, "Segundo"));
    GameObject* effect = LastEffect(scene);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name, "Explosion");
    EXPECT_EQ(effect->transform.localScale, glm::vec3(0.2f));
    EXPECT_NEAR(effect->transform.position().y, scene.runner->transform.position().y + 0.3f, 1e-5f);

    // Layer 7 with Segundo stands the couple up after two seconds. The second hit waits for that,
    // because a hit on a couple already down need not count as a new one.
    scene.PlayTo(Time::time + 2.1);
    Collider& solid = scene.Obstacle(7, "Segundo");
    Collision collision{&solid, &solid.gameObject()};
    scene.jugador->OnCollisionEnter(collision);
    EXPECT_EQ(LastEffect(scene)->name.rfind("Impact", 0), 0u);
}

TEST_F(Runner, ALostRaceStaysLostEvenWithARespawnPending) {
    scene.StartRace();
    scene.jugador->OnTriggerEnter(scene.Obstacle(8, "Primer"));
    // Raised while the two-second wait is still running, so the respawn has to stand the couple up
    // without giving control back.
    EnemigosPrueba::llegoAlaMeta.Raise(true);
    scene.PlayTo(3.0);
    EXPECT_FALSE(scene.jugador->checkChoque());  // the couple stands up at the checkpoint
    EXPECT_FALSE(scene.animator->GetBool("CaerHaciaDelante"));
    EXPECT_FALSE(scene.movimiento->enabled());  // but the finger no longer runs
    scene.Press(3.1);
    scene.PlayTo(3.5);
    EXPECT_FALSE(scene.follower->follow);
}

TEST_F(Runner, OnTheSlideTheCourseCanNoLongerKnockTheRunnerDown) {
    scene.StartRace();
    scene.movimiento->TirarseTobogan();
    // The table above has this same layer and tag knocking the couple down and returning it to
    // 0.9, so the slide accounts for the missing event.
    scene.jugador->OnTriggerEnter(scene.Obstacle(6, "Primer"));
    EXPECT_EQ(scene.events.Count("JugadorPrueba.golpeObstaculo"), 0);
    EXPECT_TRUE(scene.movimiento->enabled());
    EXPECT_TRUE(scene.follower->follow);
}

TEST_F(Runner, TheSlideRaisesItsEventsHalfASecondAndThreeAndAHalfSecondsLater) {
    scene.StartRace();
    const std::int64_t start = scene.game.frame() - 1;
    scene.movimiento->TirarseTobogan();
    scene.Press(0.5);  // ignored on the slide
    // If touches still counted, this release would stop the follower, which is expected to be
    // following at the end.
    scene.Release(1.0);
    scene.PlayTo(5.0);
    // Comparing whole frame lists also proves that each event is raised just once: at start + 30
    // here and at start + 210 for the exit.
    EXPECT_EQ(scene.events.Frames("MovJugadorPrueba.seTiraPorElTobogan"),
              (std::vector<std::int64_t>{start + Frame(0.5)}));
    EXPECT_EQ(scene.events.Frames("MovJugadorPrueba.salioDelTobogan"),
              (std::vector<std::int64_t>{start + Frame(3.5)}));
    EXPECT_TRUE(scene.follower->follow);
    EXPECT_TRUE(scene.animator->GetBool("Slide"));
    EXPECT_TRUE(scene.animator->GetBool("Caer"));
    EXPECT_FALSE(scene.Correr());
}

TEST_F(Runner, ApagarSwitchesTheRunnerOffAndStillReachesThePool) {
    scene.movimiento->Apagar();
    EXPECT_FALSE(scene.runner->activeSelf());
    EXPECT_EQ(scene.events.Count("MovJugadorPrueba.onLlegoPiscina"), 1);
}

TEST_F(Runner, CameraPointsFireInOrderAtLeastASecondApart) {
    scene.StartRace();
    scene.follower->Restart(0.81);
    scene.follower->SetSpeed(100.0f);  // both points passed within a second
    scene.follower->SetFollow(true);
    scene.game.Frames(15);  // 25 units: past 0.8 and 0.6
    // Stopped here, beyond both points, so the second event below comes from the one-second
    // spacing running out and not from further movement.
    scene.follower->SetFollow(false);
    EXPECT_LT(scene.follower->percent(), 0.6);
    EXPECT_EQ(scene.events.Count("JugadorPrueba.cambiarCamara"), 1);
    EXPECT_EQ(scene.events.Count("JugadorPrueba.volverAcamara"), 0);
    const auto first = scene.events.Frames("JugadorPrueba.cambiarCamara").front();
    scene.PlayTo(Time::time + 2.0);
    ASSERT_EQ(scene.events.Count("JugadorPrueba.volverAcamara"), 1);
    // One second is 60 frames; the second event comes on the frame after that, hence 61.
    EXPECT_EQ(scene.events.Frames("JugadorPrueba.volverAcamara").front(), first + 61);
}

}  // namespace
