/*
 * Checks obstacles that move on a timetable by playing a headless game to chosen frames and
 * comparing each pose with the one expected at that moment. Times are written in seconds, turned
 * into frame indices by F and reached through PlayTo, so the checks inside a test must come in
 * ascending order of time. Most motions are sampled again in a later cycle, which tells a
 * repeating motion from one that runs once. The pendulum's step function is also tested alone, and
 * two level fixtures with a zero or negative period must fail to load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/TapToStartPrueba.h"
#include "obstacles/EmpujarCuadrado.h"
#include "obstacles/Martillo.h"
#include "obstacles/PasoPendulo.h"
#include "obstacles/Pendulo.h"
#include "obstacles/PenduloVariante.h"
#include "obstacles/Piston.h"
#include "obstacles/RotarAspas.h"
#include "obstacles/RotarObstaculo.h"
#include "obstacles/SemiDona.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

// Euler Z in (-180, 180].
float SignedZ(const GameObject* object) {
    // Folding the upper half turn makes direction visible: 270 becomes -90, while 180 stays 180.
    float z = object->transform.eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// Frame index of a time in seconds at 60 frames per second.
int F(double seconds) {
    // Rounds instead of truncating, so a product that lands a hair under a whole number in
    // floating point still gives the intended frame.
    return static_cast<int>(std::lround(seconds * 60.0));
}

class Cyclic : public ::testing::Test {
  protected:
    // Returns with the given frame already played, so the pose read next is the one at that
    // frame's time. A frame that has already passed plays nothing, and the game cannot go back.
    void PlayTo(int frame) {
        while (game.frame() <= frame)
            game.Frames(1);
    }
    TestGame game;
};

// The cycle is the 0.5 s wait plus 1.7 s of movement. With the race started at 1.0 s the hammer is
// up at 2.0, and adding 2.2 gives the later peaks at 4.2 and 6.4.
TEST_F(Cyclic, TheHammerWaitsForTheRaceThenRisesAndFallsEvery2200Ms) {
    GameObject* hammer = game.engine.CreateObject("hammer");
    hammer->AddComponent<Martillo>();
    PlayTo(F(1.0));
    EXPECT_FLOAT_EQ(SignedZ(hammer), 0.0f);
    TapToStartPrueba::iniciarCarrera.Raise();  // between frames 60 and 61: counts from 1.0 s
    struct Pose {
        double at;  // seconds of the level
        float z;
        const char* what;
    };
    // Two whole cycles: a hammer that stopped after one would stay down from 3.2 s on.
    const Pose poses[] = {
        {1.5, 0.0f, "still waiting its 0.5 s"},    {2.0, 90.0f, "up 1 s after the start"},
        {3.2, 0.0f, "down again 2.2 s after it"},  {3.7, 0.0f, "waiting its 0.5 s again"},
        {4.2, 90.0f, "up again one cycle later"},  {5.4, 0.0f, "down again one cycle later"},
        {6.4, 90.0f, "and up for the third time"},
    };
    for (const Pose& pose : poses) {
        PlayTo(F(pose.at));
        EXPECT_NEAR(SignedZ(hammer), pose.z, 1e-3f) << pose.what << " at " << pose.at;
    }
}

TEST_F(Cyclic, APistonWithNoDelayExtendsAtOnceAndRepeatsEveryTwoSeconds) {
    GameObject* piston = game.engine.CreateObject("piston");
    piston->transform.localPosition = {1.0f, -0.77f, 2.0f};
    piston->AddComponent<Piston>();
    // Each pass checks one cycle: out at 0.5 s and back at 2.0 s, then out again at 2.5 s, which
    // is 0.5 s into the next one.
    for (double out : {0.5, 2.5, 4.5}) {
        PlayTo(F(out));
        EXPECT_NEAR(piston->transform.localPosition.y, 0.0f, 1e-4f) << out;
        PlayTo(F(out + 1.5));
        EXPECT_NEAR(piston->transform.localPosition.y, -0.77f, 1e-4f) << out;
    }
    // Only the height may move; x and z must keep the values the object was placed with.
    EXPECT_FLOAT_EQ(piston->transform.localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(piston->transform.localPosition.z, 2.0f);
}

TEST_F(Cyclic, ThePushingBlockRunsAThreeSecondCycle) {
    GameObject* block = game.engine.CreateObject("block");
    block->AddComponent<EmpujarCuadrado>();
    PlayTo(F(1.5));
    EXPECT_NEAR(block->transform.localPosition.x, 2.15f, 1e-4f);
    PlayTo(F(3.0));
    EXPECT_NEAR(block->transform.localPosition.x, -0.04f, 1e-4f);
    // 4.5 s is 1.5 s into the second cycle, so the block must be at the same far end as in the
    // first check.
    PlayTo(F(4.5));
    EXPECT_NEAR(block->transform.localPosition.x, 2.15f, 1e-4f);
}

TEST_F(Cyclic, TheHalfRingSlidesThereAndBackEveryFourSeconds) {
    GameObject* ring = game.engine.CreateObject("ring");
    ring->transform.localPosition.x = 1.0f;
    ring->AddComponent<SemiDona>();
    PlayTo(F(2.0));
    EXPECT_NEAR(ring->transform.localPosition.x, -0.03f, 1e-4f);
    PlayTo(F(4.0));
    EXPECT_NEAR(ring->transform.localPosition.x, 1.0f, 1e-4f);
    PlayTo(F(5.0));
    // A quarter of the cycle is half of the outward slide, so x is midway between the ends: (1.0 -
    // 0.03) / 2 = 0.485.
    EXPECT_NEAR(ring->transform.localPosition.x, 0.485f, 1e-3f);
}

struct Spin {
    int direccion;
    float sign;  // +1 counter-clockwise about the axis
};

// Cyclic already derives from ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Blades : public Cyclic, public ::testing::WithParamInterface<Spin> {};

TEST_P(Blades, TurnOnceEveryThreeSecondsInTheirDirection) {
    GameObject* blades = game.engine.CreateObject("blades");
    blades->SetActive(false);  // the direction is read when the component is enabled
    blades->AddComponent<RotarAspas>()->_direccion = GetParam().direccion;
    blades->SetActive(true);
    PlayTo(F(0.75));  // a quarter turn after the first frame's start
    EXPECT_NEAR(SignedZ(blades), GetParam().sign * 90.0f, 0.5f);
    PlayTo(F(3.0));
    EXPECT_NEAR(SignedZ(blades), 0.0f, 0.5f);
    // Two whole turns and a quarter: 6.75 = 2 * 3 + 0.75, so the angle must match the first check.
    PlayTo(F(6.75));
    EXPECT_NEAR(SignedZ(blades), GetParam().sign * 90.0f, 0.5f);
}

// Of the values tried, -1 alone turns counter-clockwise; 0 and 2 turn the same way as 1.
INSTANTIATE_TEST_SUITE_P(Directions, Blades,
                         ::testing::Values(Spin{-1, 1.0f}, Spin{1, -1.0f}, Spin{0, -1.0f},
                                           Spin{2, -1.0f}));

TEST_F(Cyclic, TheRotatingObstacleTurnsOnceInItsPeriod) {
    GameObject* rotor = game.engine.CreateObject("rotor");
    rotor->AddComponent<RotarObstaculo>();
    PlayTo(F(1.75));
    EXPECT_NEAR(rotor->transform.forward().x, 1.0f, 1e-2f);  // a quarter turn clockwise
    // The period is 7 s, so 1.75 s above was a quarter of it. Here the turn is complete and
    // forward points along -z; half a turn would give +z.
    PlayTo(F(7.0));
    EXPECT_NEAR(rotor->transform.forward().z, -1.0f, 1e-3f);
}

TEST(PasoPendulo, ChangesPhaseOnlyAfterThePhaseLengthAndStartsPhasesAsWritten) {
    float timer = 0.48f;
    int phase = 0;
    EXPECT_NEAR(PasoPendulo(timer, phase, 5.0f, 0.02f, 0.5f), 5.0f * 0.5f, 1e-4f);
    EXPECT_EQ(phase, 0);  // exactly the length: not yet
    // Same arguments as the first call, yet the phase flips: timer and phase are the caller's
    // variables and carry the state between steps. The first step brought the timer from 0.48 to
    // 0.5, and this one takes it past the length.
    EXPECT_FLOAT_EQ(PasoPendulo(timer, phase, 5.0f, 0.02f, 0.5f), 0.0f);
    EXPECT_EQ(phase, 1);  // phase 1 begins with no turn
    timer = 0.6f;
    phase = 1;
    EXPECT_FLOAT_EQ(PasoPendulo(timer, phase, 5.0f, 0.02f, 0.5f), -5.0f);
    EXPECT_EQ(phase, 2);  // phase 2 begins with a full turn back
}

TEST_F(Cyclic, ADelayedPendulumSwingsLikeAStepByStepOneShiftedByItsDelay) {
    GameObject* delayed = game.engine.CreateObject("delayed");
    auto* pendulo = delayed->AddComponent<Pendulo>();
    pendulo->_delay = 2.0f;
    // The same swing without delay, added up step by step.
    float timer = 0.0f;
    int phase = 0;
    // The frame just before the 2 s delay ends, frame 119, must still show no swing.
    PlayTo(F(2.0) - 1);
    EXPECT_FLOAT_EQ(SignedZ(delayed), 0.0f);
    float expected = 0.0f;
    for (int step = 0; step < 100; ++step)
        expected += PasoPendulo(timer, phase, 5.0f, 0.02f, 0.5f);
    PlayTo(F(2.0) + 120);  // 100 fixed steps after the first delayed one, at 50 per second
    EXPECT_NEAR(SignedZ(delayed), expected, 0.05f);
}

// The message is searched for inside the load error, so the error may carry more text around it.
struct Refusal {
    const char* name;
    const char* fixture;
    const char* message;
};

class APeriodThatIsNotPositive : public ::testing::TestWithParam<Refusal> {};

TEST_P(APeriodThatIsNotPositive, IsRefused) {
    TestGame game{TestGame::Fixture("obstacles/root")};
    const std::string error = game.LoadFixture(GetParam().fixture);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The last argument names each case after its Refusal; GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    ObstacleLevels, APeriodThatIsNotPositive,
    ::testing::Values(
        Refusal{"RotorSpeed", "obstacles/zero_period.json",
                "object 'Rotor', component RotarObstaculo, field 'velocidad': must be positive, "
                "got 0"},
        Refusal{"CannonDelay", "obstacles/cannon_no_delay.json",
                "object 'Canon', component LanzarBala, field 'delay': must be positive, got -1"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
