/*
 * Checks what each kind of tween writes to a transform: single coordinates, one Euler angle, a
 * turn around a world axis, and scale. The tests set a starting pose, start the tweens in frame 0,
 * and compare the pose at the end, in some cases halfway too. They also check what must stay
 * untouched, such as the other angles or the position.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "TweenTest.h"

namespace {

using Motion = TweenTest;

// The difference of two angles in degrees, the shorter way round.
float AngleGap(float a, float b) {
    // Whole turns are dropped first, then the shorter side is taken: for 350 and 10 the gap is
    // 340, and 360 - 340 = 20. This lets -20 and 340 count as the same angle.
    float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

struct ArcCase {
    // 0 for X, 1 for Y, 2 for Z. It chooses the tween to start and also indexes the angles in the
    // check.
    int axis;
    glm::vec3 start;
    float target;
    float halfway;  // the turning angle after half the time
};

TEST(MotionCases, RotateEulerTurnsTheShorterWayAndHoldsTheOtherAngles) {
    // The halfway angle is what reveals the direction, since both ways round end at the same
    // angle. From 200 to 540, which is 180, the short way is -20 and passes 190; the long way
    // would pass 10.
    const ArcCase cases[] = {
        {1, {0.0f, 350.0f, 0.0f}, 10.0f, 0.0f},     // +20 through 0, not -340
        {1, {0.0f, 10.0f, 0.0f}, 350.0f, 0.0f},     // -20
        {1, {0.0f, 0.0f, 0.0f}, 180.0f, 90.0f},     // a half turn is +180
        {1, {0.0f, 0.0f, 0.0f}, -180.0f, 90.0f},    // and so is -180
        {1, {0.0f, 200.0f, 0.0f}, 540.0f, 190.0f},  // a target past 360 is the same angle
        {2, {10.0f, 30.0f, 0.0f}, 90.0f, 45.0f},    // the hammer, with X and Y held
        {2, {0.0f, 0.0f, 90.0f}, 0.0f, 45.0f},
        {0, {0.0f, 45.0f, 15.0f}, 20.0f, 10.0f},  // the shaking block
        {0, {0.0f, 45.0f, 15.0f}, -20.0f, 350.0f},
    };
    for (const ArcCase& c : cases) {
        TestGame game;
        GameObject* object = game.engine.CreateObject("o");
        object->transform.SetEulerAngles(c.start);
        auto* script = object->AddComponent<FrameScript>();
        script->run = [&] {
            if (c.axis == 0) Tweens::RotateEulerX(object, c.target, 1.0f);
            if (c.axis == 1) Tweens::RotateEulerY(object, c.target, 1.0f);
            if (c.axis == 2) Tweens::RotateEulerZ(object, c.target, 1.0f);
        };
        const auto check = [&](float expected, const char* when) {
            const glm::vec3 angles = object->transform.eulerAngles();
            for (int i = 0; i < 3; ++i) {
                // Only the turned axis is expected to change; the other two are held to their
                // starting angles.
                const float want = i == c.axis ? expected : c.start[i];
                EXPECT_LT(AngleGap(angles[i], want), 1e-3f)
                    << when << " axis " << i << " of a turn to " << c.target << " from "
                    << c.start[c.axis] << ": " << angles[i];
            }
        };
        // One second is 60 frames, so frame 30 is half the time and frame 60, after the next 30,
        // is the end.
        game.Frames(31);  // frames 0 to 30
        check(c.halfway, "halfway");
        game.Frames(30);
        check(c.target, "end");
    }
}

TEST_F(Motion, MovesWriteOnlyTheirOwnCoordinate) {
    GameObject* block = Object("block", {1.0f, 1.0f, 5.0f});
    At(0, [&] {
        Tweens::MoveLocalX(block, 2.15f, 0.5f).Ease(Ease::OutBounce);
        Tweens::MoveLocalY(block, -0.77f, 0.25f);
    });
    // Changed by hand while both moves run. A tween that wrote back the whole position would undo
    // this, or the coordinate of the other tween.
    At(10, [&] { block->transform.localPosition.z = 6.0f; });
    game.Frames(31);
    EXPECT_EQ(block->transform.localPosition, glm::vec3(2.15f, -0.77f, 6.0f));
}

TEST_F(Motion, RotateAroundTurnsAboutAWorldAxisThroughThePosition) {
    GameObject* parent = Object("parent", {0.0f, 3.0f, 0.0f});
    // With the parent turned 90 degrees about X, the arm's local Y no longer points along world Y,
    // so a turn around the local axis would give a different result.
    parent->transform.localRotation = Transform::FromEuler({90.0f, 0.0f, 0.0f});
    GameObject* arm = Object("arm", {1.0f, 0.0f, 0.0f});
    arm->SetParent(parent, false);
    // World position and rotation, read after parenting, because the expected turn is in world
    // space.
    const glm::vec3 position = arm->transform.position();
    const glm::quat start = arm->transform.rotation();
    At(0, [&] { Tweens::RotateAround(arm, {0.0f, 2.0f, 0.0f}, -90.0f, 0.5f); });
    game.Frames(31);
    // About world up, whatever the parent's turn; the axis need not be of unit length.
    const glm::quat expected = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * start;
    // The absolute value accepts a quaternion and its negative, which are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(arm->transform.rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(arm->transform.position() - position), 0.0f, 1e-5f);
}

TEST_F(Motion, ScaleWithOutBackOvershootsThenSettlesOnTheTarget) {
    GameObject* popup = Object("popup");
    // Starting from 0 and going to 1 makes the scale equal to the eased value itself, so the
    // halfway figure is the one OutBack gives at t = 0.5.
    popup->transform.localScale = glm::vec3(0.0f);
    At(0, [&] { Tweens::Scale(popup, glm::vec3(1.0f), 0.2f).Ease(Ease::OutBack); });
    game.Frames(7);  // frames 0 to 6: half the time
    EXPECT_NEAR(popup->transform.localScale.x, 1.0876975f, 1e-5f);
    game.Frames(6);
    EXPECT_EQ(popup->transform.localScale, glm::vec3(1.0f));
}

}  // namespace
