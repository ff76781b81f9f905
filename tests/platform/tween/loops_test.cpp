/*
 * Checks repeated tweens: where each cycle and leg ends, when completion comes, and how motion
 * behaves across the boundaries. The table test samples positions at chosen frames for both loop
 * types; the others look at eased yoyo legs and at rotations that repeat. All of it rests on 60
 * frames a second, so a 0.5 s leg is 30 frames and ends in frame 30 when started in frame 0.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "TweenTest.h"

namespace {

using Loops = TweenTest;

struct Sample {
    int frame;
    float y;
};

struct LoopCase {
    const char* name;
    int cycles;
    LoopType type;
    int completedFrame;  // -1: never
    // In ascending order of frame, since the game only plays forward. The last one must not lie
    // before completedFrame, or the completion is missed.
    std::vector<Sample> samples;
};

// MoveLocalY from 0 to 1 in 0.5 s (30 frames), linear, started in frame 0.
TEST(LoopCases, CyclesAndLegsEndWhereTheyShould) {
    // The endless row checks for drift: frame 6000 ends the hundredth there-and-back, so 6030 is
    // at the top, 6045 halfway down and 6060 at the bottom.
    const LoopCase cases[] = {
        {"once", 1, LoopType::Restart, 30, {{15, 0.5f}, {30, 1.0f}, {40, 1.0f}}},
        // A new cycle begins on the boundary frame, from the values of the first start.
        {"restartTwice",
         2,
         LoopType::Restart,
         60,
         {{15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {60, 1.0f}, {70, 1.0f}}},
        // One yoyo cycle is there and back: two legs.
        {"yoyoOnce", 1, LoopType::Yoyo, 60, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {60, 0.0f}}},
        {"yoyoTwice", 2, LoopType::Yoyo, 120, {{30, 1.0f}, {60, 0.0f}, {90, 1.0f}, {120, 0.0f}}},
        {"yoyoEndless",
         -1,
         LoopType::Yoyo,
         -1,
         {{30, 1.0f}, {60, 0.0f}, {6030, 1.0f}, {6045, 0.5f}, {6060, 0.0f}}},
    };
    // Each case gets a new game, so its frames count from 0 again. The script's frame is left at
    // its default of 0.
    for (const LoopCase& c : cases) {
        TestGame game;
        GameObject* object = game.engine.CreateObject("o");
        auto* script = object->AddComponent<FrameScript>();
        int completed = -1;
        TweenHandle handle;
        script->run = [&] {
            handle = Tweens::MoveLocalY(object, 1.0f, 0.5f).Loops(c.cycles, c.type).OnComplete([&] {
                completed = static_cast<int>(Time::frameCount);
            });
        };
        for (const Sample& sample : c.samples) {
            while (game.frame() <= sample.frame)
                game.Frames(1);
            EXPECT_NEAR(object->transform.localPosition.y, sample.y, 1e-5f)
                << c.name << " frame " << sample.frame;
        }
        EXPECT_EQ(completed, c.completedFrame) << c.name;
        // The handle stays active exactly in the row that never completes.
        EXPECT_EQ(handle.IsActive(), c.completedFrame < 0) << c.name;
    }
}

TEST_F(Loops, YoyoComesBackAlongTheForwardLegPlayedBackwards) {
    GameObject* object = Object();
    std::vector<float> y;
    At(0, [&] {
        // The callback reads the position from the object, which works because the value is
        // written before the callback runs.
        Tweens::MoveLocalY(object, 1.0f, 0.5f)
            .Ease(Ease::OutBack)
            .Loops(1, LoopType::Yoyo)
            .OnUpdate([&](float) { y.push_back(object->transform.localPosition.y); });
    });
    game.Frames(70);
    ASSERT_EQ(y.size(), 61u);  // frames 0 to 60
    EXPECT_EQ(y[30], 1.0f);
    EXPECT_EQ(y[60], 0.0f);
    // Frame 31 must match frame 29, and so on outwards. Easing the way back afresh from 1 to 0
    // would dip below 0 instead of repeating the overshoot above 1.
    for (int k = 1; k < 30; ++k)
        EXPECT_NEAR(y[30 + k], y[30 - k], 1e-5f) << k;
    // The overshoot peaks at 58 percent of the leg, on the way back too.
    EXPECT_GT(y[30 - 13], 1.09f);
    EXPECT_GT(y[30 + 13], 1.09f);
}

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps a rounding excess from turning acos into NaN. A quarter turn gives cos 45 = 0.7071 and
    // so 90 degrees.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

TEST_F(Loops, RestartLoopOfAFullTurnAroundAnAxisKeepsSpinning) {
    GameObject* blades = Object("blades", {2.0f, 1.0f, 0.0f});
    At(0, [&] {
        Tweens::RotateAround(blades, {0.0f, 1.0f, 0.0f}, 360.0f, 1.0f).Loops(-1, LoopType::Restart);
    });
    game.Frames(1);
    glm::quat previous = blades->transform.rotation();
    // 6 degrees every frame, over the cycle boundaries too (frames 60, 120, 180).
    for (int frame = 1; frame <= 200; ++frame) {
        game.Frames(1);
        const glm::quat now = blades->transform.rotation();
        EXPECT_NEAR(DegreesBetween(previous, now), 6.0f, 0.02f) << "frame " << frame;
        previous = now;
    }
    // Frame 255 is a quarter into the fifth turn: positive is counter-clockwise from above.
    game.Frames(55);
    // The frames played are 1 + 200 + 55, the last being frame 255 = 4 * 60 + 15, and 15 * 6 = 90
    // degrees. Forward has gone from -Z to -X.
    EXPECT_NEAR(glm::length(blades->transform.forward() - glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f,
                1e-3f);
    EXPECT_EQ(blades->transform.position(), glm::vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(Loops, RestartLoopOfAPartTurnJumpsBackToTheFirstStartRotation) {
    GameObject* object = Object();
    // Not the identity, so that a jump back to the start can be told from a reset to no rotation.
    const glm::quat start = Transform::FromEuler({0.0f, 30.0f, 0.0f});
    object->transform.localRotation = start;
    At(0, [&] {
        Tweens::RotateAround(object, {0.0f, 0.0f, 1.0f}, 90.0f, 0.5f).Loops(2, LoopType::Restart);
    });
    game.Frames(30);  // frames 0 to 29: almost there
    // 29 of 30 frames give 29/30 * 90 = 87 degrees.
    EXPECT_NEAR(DegreesBetween(object->transform.rotation(), start), 87.0f, 0.05f);
    game.Frames(1);  // frame 30 begins the second cycle
    // The tolerance has to be this wide near 0: one float step below 1 in the dot product already
    // reads as about 0.04 degrees.
    EXPECT_NEAR(DegreesBetween(object->transform.rotation(), start), 0.0f, 0.05f);
    game.Frames(30);
    // One quarter turn from the start, not two: the second cycle repeats the first and does not
    // add to it.
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) * start;
    EXPECT_NEAR(DegreesBetween(object->transform.rotation(), end), 0.0f, 0.05f);
}

}  // namespace
