/*
 * Checks the start sign's scale at 0.8 s and 1.6 s with its animation on and off, then raises the
 * race-start event by hand and expects the sign to be inactive at once, with no frame played in
 * between.
 */
#include <gtest/gtest.h>

#include "flow/Intro.h"
#include "flow/TapToStart.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

struct Sign {
    bool animate;
    float scaleAfterAQuarterCycle;
};

class TapToStartSign : public ::testing::TestWithParam<Sign> {};

TEST_P(TapToStartSign, PulsesWhenAnimatedUntilTheRaceStartsThenGoes) {
    TestGame game;
    GameObject* sign = game.engine.CreateObject("sign");
    // The object is inactive while the component is added, so animate already has the case's value
    // when the sign is switched on.
    sign->SetActive(false);
    sign->AddComponent<TapToStart>()->animate = GetParam().animate;
    sign->SetActive(true);
    game.RunUntil(0.8);
    EXPECT_NEAR(sign->transform.localScale.x, GetParam().scaleAfterAQuarterCycle, 1e-3f);
    game.RunUntil(1.6);
    EXPECT_NEAR(sign->transform.localScale.x, 1.0f, 1e-3f);  // back: ping-pong
    Intro::inicioCarrera.Raise();
    EXPECT_FALSE(sign->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Animate, TapToStartSign,
                         ::testing::Values(Sign{true, 0.9f}, Sign{false, 1.0f}));

}  // namespace
