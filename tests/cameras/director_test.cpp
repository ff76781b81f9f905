/*
 * Loads a small camera level and checks, by object name, which virtual camera is live after the
 * game's events, and how an orbiting camera and a circling cube move over time. The tests raise
 * the static events or call the slide zone's trigger handler themselves, so no race has to be run.
 * Live then steps one frame and reads the camera system's choice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cameras/CambioDeCamaraTobogan.h"
#include "core/GameManager.h"
#include "finales/Piscina.h"
#include "flow/Intro.h"
#include "flow/TapToStartPrueba.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/VirtualCamera.h"
#include "player/JugadorPrueba.h"
#include "player/MovJugadorPrueba.h"
#include "support/TestGame.h"

namespace {

class Director : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(game.LoadFixture("cameras/director.json"), "");
        game.Frames(1);
    }
    // Every call moves the game on by a frame, so the choice read is the one made after the event
    // just raised. An empty name means that no camera is live.
    std::string Live() {
        game.Frames(1);
        VirtualCamera* live = game.engine.cameras().live();
        return live == nullptr ? "" : live->gameObject().name;
    }
    Collider& Arriving(int layer) {
        GameObject* object = game.engine.CreateObject("arriving");
        object->layer = layer;
        return *object->AddComponent<BoxCollider>();
    }
    TestGame game;
};

TEST_F(Director, TheMainFlowSequenceOfLiveCameras) {
    struct Step {
        std::function<void()> raise;
        const char* live;
    };
    // The steps share one level and build on each other, so their order matters. The first raises
    // nothing and reads the camera the level starts with.
    const Step steps[] = {
        {[] {}, "CamaraIntro"},
        {[] { TapToStartPrueba::iniciarCarrera.Raise(); }, "CamaraJugador"},
        {[] { JugadorPrueba::cambiarCamara.Raise(); }, "CamaraPendulo"},
        {[] { JugadorPrueba::volverAcamara.Raise(); }, "CamaraJugador"},
        {[] { MovJugadorPrueba::seTiraPorElTobogan.Raise(); }, "CamaraTobogan"},
        {[] { MovJugadorPrueba::salioDelTobogan.Raise(); }, "CamaraCaida"},
        {[] { Piscina::cambiarCamara.Raise(); }, "CamaraPiscina"},
        {[] { TapToStartPrueba::iniciarCarrera.Raise(); }, "CamaraPiscina"},  // never lowered
    };
    for (const Step& step : steps) {
        step.raise();
        EXPECT_EQ(Live(), step.live);
    }
}

TEST_F(Director, ThePoseFlowFinalCameraTakesOverAndStays) {
    Intro::inicioCarrera.Raise();
    EXPECT_EQ(Live(), "CamaraJugador");
    // The flag is set on the manager directly, which stands for reaching the finish without a
    // runner.
    GameManager::Instancia()->SetLlegoAlaMeta(true);
    EXPECT_EQ(Live(), "CamaraFinal");
    TapToStartPrueba::iniciarCarrera.Raise();  // raises the player camera again
    game.Frames(1);
    EXPECT_EQ(Live(), "CamaraFinal");
}

TEST_F(Director, TheSlideZoneFollowsWhoeverArrivedLast) {
    auto* zona = game.engine.Find("Zona")->GetComponent<CambioDeCamaraTobogan>();
    TapToStartPrueba::iniciarCarrera.Raise();
    // There is no exit call between arrivals: each one alone decides the camera. Layer 12 gives
    // the player camera, and layer 2 gives the final one and switches Target off.
    zona->OnTriggerEnter(Arriving(12));
    EXPECT_EQ(Live(), "CamaraJugador");
    EXPECT_TRUE(game.engine.Find("Target")->activeSelf());
    zona->OnTriggerEnter(Arriving(2));  // a rival
    EXPECT_EQ(Live(), "CamaraFinal");
    EXPECT_FALSE(game.engine.Find("Target")->activeSelf());
    zona->OnTriggerEnter(Arriving(12));
    EXPECT_EQ(Live(), "CamaraJugador");
}

TEST_F(Director, TheOrbitSweepsBetween55And180AndBack) {
    auto* orbita = game.engine.Find("CamaraOrbita")->GetComponent<VirtualCamera>();
    const double start = Time::time;
    game.RunUntil(start + 2.5);
    // A sweep covers 125 degrees in 5 seconds, so 2.5 seconds in it is at 55 + 62.5 = 117.5, and
    // at 7.5 seconds it passes the same heading on its way back.
    EXPECT_NEAR(orbita->heading, 55.0f + 125.0f * 0.5f, 0.5f);
    game.RunUntil(start + 5.0);
    EXPECT_NEAR(orbita->heading, 180.0f, 0.5f);
    game.RunUntil(start + 7.5);
    EXPECT_NEAR(orbita->heading, 117.5f, 0.5f);
    game.RunUntil(start + 10.0);
    EXPECT_NEAR(orbita->heading, 55.0f, 0.5f);
}

TEST_F(Director, TheCubeCircles20DegreesASecond) {
    GameObject* cubo = game.engine.Find("Cubo");
    game.RunUntil(Time::time + 1.0);
    const glm::vec3 p = cubo->transform.position();
    // Negating z fixes the direction of the turn: a cube circling the other way would give -20.
    // The length check keeps it on its radius of 5.
    EXPECT_NEAR(std::atan2(-p.z, p.x) * 180.0 / M_PI, 20.0, 0.5);
    EXPECT_NEAR(glm::length(p), 5.0f, 1e-3f);
}

}  // namespace
