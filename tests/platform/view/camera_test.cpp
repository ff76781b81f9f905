/*
 * Checks how the live camera is picked and how the view and the screen mapping follow from it.
 * Tests change VirtualCamera components, run frames so that the engine's camera system picks one,
 * then read the result through the static Camera::View and WorldToScreenPoint. A change shows only
 * after a frame has run, because the pick and the view are worked out inside the frame. The later
 * tests place the eye relative to a target and compare pixels with values worked out by hand for a
 * 1080 by 1920 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/VirtualCamera.h"
#include "support/TestGame.h"

namespace {

// Compares axis by axis, so a failure names the coordinate that is off. The default tolerance
// absorbs float rounding; pixel checks pass a wider one.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Gives each test its own game with no cameras in it. AddCamera places the object before adding
// the component, and live() asks the camera system which camera won the last pick, null when there
// was none.
class Cameras : public ::testing::Test {
  protected:
    VirtualCamera* AddCamera(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* object = game.engine.CreateObject(name);
        object->transform.SetPosition(position);
        return object->AddComponent<VirtualCamera>();
    }
    VirtualCamera* live() { return game.engine.cameras().live(); }

    TestGame game;
};

// Priority writes (camera index, value) in order, and which camera is live after them.
struct Writes {
    const char* name;
    std::vector<std::pair<int, int>> writes;
    // Index into the three cameras in the order they were created.
    int live;
};

// Adds only the parameter interface, because Cameras already derives from Test and TestWithParam
// would bring in a second Test base.
class PriorityWrites : public Cameras, public ::testing::WithParamInterface<Writes> {};

TEST_P(PriorityWrites, PickTheHighestThenTheLastWritten) {
    std::vector<VirtualCamera*> cameras{AddCamera("a"), AddCamera("b"), AddCamera("c")};
    // With this frame the cameras have already been through one pick, so the writes below must
    // change an existing choice and not just set up the first one.
    game.Frames(1);
    for (const auto& [camera, value] : GetParam().writes)
        cameras[camera]->SetPriority(value);
    game.Frames(1);
    EXPECT_EQ(live(), cameras[GetParam().live]);
}

// The highest value wins, and among equals the most recent write does. In "lowered", camera 1 goes
// to 11 and back to 0, so camera 0 wins with 10: only the current value counts. In
// "sameValueWrittenAgain" all writes are 5, yet the last one, to camera 0, wins, so a write that
// changes no value must still renew its place in the order. A camera that was written, even with
// 0, beats those never written; with no writes at all the first created is live.
INSTANTIATE_TEST_SUITE_P(
    Table, PriorityWrites,
    ::testing::Values(Writes{"highest", {{0, 1}, {1, 5}, {2, 3}}, 1},
                      Writes{"negatives", {{0, -3}, {1, -1}, {2, -2}}, 1},
                      Writes{"lowered", {{0, 10}, {1, 11}, {1, 0}}, 0},
                      Writes{"tieGoesToLastWritten", {{1, 5}, {0, 5}}, 0},
                      Writes{"sameValueWrittenAgain", {{0, 5}, {1, 5}, {0, 5}}, 0},
                      Writes{"raisedToATie", {{0, 7}, {1, 5}, {1, 7}}, 1},
                      Writes{"writtenBeatsUnwritten", {{2, 0}}, 2},
                      Writes{"noWritesFirstCreated", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Priorities read from a file take their write order from the file, so of two equal ones the later
// entry wins. This is the reverse of cameras nobody wrote to, where the first created wins.
TEST_F(Cameras, ALevelFileCountsAsWrittenAtLoadInFileOrder) {
    ASSERT_EQ(game.LoadFixture("view/cameras.json"), "");
    auto camera = [&](const char* name) {
        return game.engine.Find(name)->GetComponent<VirtualCamera>();
    };
    game.Frames(1);
    EXPECT_EQ(live(), camera("Second"));  // 3 and 3: the later one in the file

    camera("First")->SetPriority(3);  // a write at run time is later than any load
    game.Frames(1);
    EXPECT_EQ(live(), camera("First"));
}

// The ways a camera drops out of the race, each undone by `back` (empty: for good).
struct Exclusion {
    const char* name;
    // Run while the camera is live; it may destroy the camera's object, after which the reference
    // must not be used.
    std::function<void(VirtualCamera&)> out;
    std::function<void(VirtualCamera&)> back;
};

class Excluded : public Cameras, public ::testing::WithParamInterface<Exclusion> {};

// The favourite, at 10, is taken out and the other camera, at 1, must take over on the next frame.
// Undoing the exclusion must bring the favourite back with its old priority, since nothing writes
// it again.
TEST_P(Excluded, NeverWinsWhileOut) {
    GameObject* rig = game.engine.CreateObject("rig");
    VirtualCamera* top = AddCamera("top");
    // The parent exists for the case that switches off the parent and not the camera's own object.
    top->gameObject().SetParent(rig);
    top->SetPriority(10);
    VirtualCamera* low = AddCamera("low");
    low->SetPriority(1);
    game.Frames(1);
    ASSERT_EQ(live(), top);

    GetParam().out(*top);
    game.Frames(1);
    EXPECT_EQ(live(), low);
    // An empty std::function tests as false. For the destroyed camera this returns before `top`,
    // which may no longer exist, is touched again.
    if (!GetParam().back) return;
    GetParam().back(*top);
    game.Frames(1);
    EXPECT_EQ(live(), top);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Excluded,
    ::testing::Values(
        Exclusion{"disabled", [](VirtualCamera& c) { c.SetEnabled(false); },
                  [](VirtualCamera& c) { c.SetEnabled(true); }},
        Exclusion{"inactive", [](VirtualCamera& c) { c.gameObject().SetActive(false); },
                  [](VirtualCamera& c) { c.gameObject().SetActive(true); }},
        Exclusion{"parentInactive",
                  [](VirtualCamera& c) { c.gameObject().parent()->SetActive(false); },
                  [](VirtualCamera& c) { c.gameObject().parent()->SetActive(true); }},
        Exclusion{"destroyed",
                  [](VirtualCamera& c) { c.gameObject().engine().Destroy(&c.gameObject()); },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// With no candidate left, live() is null but the view keeps its last position and does not fall
// back to the default at the origin. The camera stands at x = 4 so that the two can be told apart.
TEST_F(Cameras, WithNoCameraEnabledTheViewHoldsWhereItWas) {
    VirtualCamera* only = AddCamera("only", {4, 0, 0});
    game.Frames(1);
    only->SetEnabled(false);
    game.Frames(1);
    EXPECT_EQ(live(), nullptr);
    ExpectNear(Camera::View().position, {4, 0, 0});
}

// Writes down the view as Update sees it, once per frame.
class ViewWatcher : public Component {
  public:
    // One entry for each Update, so its length also tells how many frames ran.
    std::vector<float> seenX;
    void Update() override { seenX.push_back(Camera::View().position.x); }
};

TEST_F(Cameras, UpdateSeesThePreviousFramesView) {
    VirtualCamera* camera = AddCamera("camera", {1, 0, 0});
    auto* watcher = game.engine.CreateObject("watcher")->AddComponent<ViewWatcher>();
    game.Frames(1);
    EXPECT_FLOAT_EQ(Camera::View().position.x, 1.0f);  // the first camera cuts in

    // The move comes before the frame, yet Update in that frame still sees the old position,
    // because the view is refreshed after the updates.
    camera->gameObject().transform.SetPosition({2, 0, 0});
    game.Frames(1);
    // The first 0 is the default view, read before any camera had been picked; the 1 is the view
    // left by the first frame. The position 2 reaches Camera::View only once the second frame is
    // over.
    EXPECT_EQ(watcher->seenX, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Camera::View().position.x, 2.0f);
}

TEST_F(Cameras, AChangeOfLiveCameraBlendsForHalfASecond) {
    VirtualCamera* from = AddCamera("from", {0, 0, 0});
    from->SetPriority(1);
    VirtualCamera* to = AddCamera("to", {10, 0, 0});
    // Differs from the other camera's 60 degrees, so the blend of the field of view can be checked
    // too: half way between 60 and 40 is 50.
    to->fieldOfView = 40.0f;
    game.Frames(1);

    to->SetPriority(2);
    game.Frames(1);  // the change is seen: the blend starts from what was shown
    EXPECT_EQ(live(), to);
    EXPECT_FLOAT_EQ(Camera::View().position.x, 0.0f);
    EXPECT_TRUE(game.engine.cameras().blending());

    // With t = 6/30 = 0.2, the easing 3t² - 2t³ gives 0.12 - 0.016 = 0.104, and 0.104 of the 10
    // units is 1.04. A linear blend would already be at 2.
    game.Frames(6);  // a fifth of the time: eased in, a tenth of the way
    EXPECT_NEAR(Camera::View().position.x, 1.04f, 1e-3f);
    game.Frames(9);  // half way, where ease in-out is at half as well
    EXPECT_NEAR(Camera::View().position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(Camera::View().fieldOfView, 50.0f, 1e-3f);

    // This makes 6 + 9 + 14 = 29 frames of blending, one short of the end, so the camera must not
    // have arrived yet.
    game.Frames(14);
    EXPECT_LT(Camera::View().position.x, 10.0f);
    game.Frames(1);  // 30 frames: 0.5 s
    EXPECT_FLOAT_EQ(Camera::View().position.x, 10.0f);
    EXPECT_FLOAT_EQ(Camera::View().fieldOfView, 40.0f);
    EXPECT_FALSE(game.engine.cameras().blending());
}

// Where a follow camera's eye goes as its target moves and turns.
struct Follow {
    const char* name;
    // When set, the eye circles the target by the heading angle at a radius taken from the offset;
    // otherwise the offset itself is turned with the target.
    bool orbit;
    glm::vec3 offset;
    float heading;
    glm::vec3 targetEuler;
    // Expected eye position relative to the target, in world axes.
    glm::vec3 eye;
};

class FollowEye : public Cameras, public ::testing::WithParamInterface<Follow> {};

TEST_P(FollowEye, SitsAtTheOffsetInTheTargetsHeadingFrame) {
    GameObject* target = game.engine.CreateObject("runner");
    target->transform.SetPosition({1, 0, 2});
    target->transform.SetEulerAngles(GetParam().targetEuler);
    // Far from the expected eye, so a camera that ignored its follow target would be noticed.
    VirtualCamera* camera = AddCamera("camera", {100, 100, 100});
    camera->follow = target;
    camera->offset = GetParam().offset;
    camera->orbit = GetParam().orbit;
    camera->SetHeading(GetParam().heading);
    game.Frames(1);
    ExpectNear(Camera::View().position, glm::vec3(1, 0, 2) + GetParam().eye);
}

// Turning left by 90 degrees carries an offset of 6 along +Z to 6 along +X. Only the turn about Y
// counts: a pitch of 25 degrees in "slopeDoesNotTip" leaves the offset as it was. In orbit, x and
// z of the offset give just the radius: {3, 2, 4} has √(9 + 16) = 5, so the eye is at {0, 2, 5}.
// Heading and target turn add up, so 90 + 90 = 180 puts the eye in front, at z = -5.
INSTANTIATE_TEST_SUITE_P(
    Table, FollowEye,
    ::testing::Values(
        // The target faces -Z; behind it is +Z.
        Follow{"behind", false, {0, 3, 6}, 0, {0, 0, 0}, {0, 3, 6}},
        Follow{"behindAfterTurningLeft", false, {0, 3, 6}, 0, {0, 90, 0}, {6, 3, 0}},
        Follow{"rightStaysRight", false, {2, 0, 0}, 0, {0, 180, 0}, {-2, 0, 0}},
        Follow{"slopeDoesNotTip", false, {0, 3, 6}, 0, {25, 0, 0}, {0, 3, 6}},
        Follow{"orbitHeadingZeroIsBehind", true, {0, 2, 5}, 0, {0, 0, 0}, {0, 2, 5}},
        Follow{"orbitCounterClockwise", true, {0, 2, 5}, 90, {0, 0, 0}, {5, 2, 0}},
        Follow{"orbitInFront", true, {0, 2, 5}, 180, {0, 0, 0}, {0, 2, -5}},
        Follow{"orbitRadiusFromOffset", true, {3, 2, 4}, 0, {0, 0, 0}, {0, 2, 5}},
        Follow{"orbitTurnsWithTarget", true, {0, 2, 5}, 90, {0, 90, 0}, {0, 2, -5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cameras, LookAtAimsTheCentreOfTheScreenAtTheTarget) {
    GameObject* target = game.engine.CreateObject("runner");
    target->transform.SetPosition({3, 1, -4});
    VirtualCamera* camera = AddCamera("camera");
    camera->follow = target;
    camera->lookAt = target;
    camera->offset = {0, 3, 6};
    game.Frames(1);
    const glm::vec3 screen = Camera::WorldToScreenPoint(target->transform.position());
    // The centre of a 1080 by 1920 screen is (540, 960). The third value is the depth along the
    // view direction, here the whole distance √(3² + 6²) = √45, since the camera looks straight at
    // the target.
    ExpectNear(screen, {540, 960, std::sqrt(45.0f)});
    // Screen up is world up: a point above the target is higher on the screen.
    EXPECT_GT(Camera::WorldToScreenPoint({3, 2, -4}).y, 960.0f);
}

struct Projected {
    const char* name;
    glm::vec3 world;
    // Pixels from the bottom left in x and y, and depth in front of the camera in z.
    glm::vec3 screen;
};

class ScreenPoint : public ::testing::TestWithParam<Projected> {};

// The default view: at the origin looking along -Z with 60 degrees of vertical field.
TEST_P(ScreenPoint, MapsToPortraitPixelsFromTheBottomLeft) {
    TestGame game;
    game.Frames(1);
    ExpectNear(Camera::WorldToScreenPoint(GetParam().world), GetParam().screen, 0.01f);
}

// Half of the 60 degree field is 30. At depth d the top edge lies d * kHalf above the axis, and
// the right edge lies at that height times the aspect 1080/1920.
const float kHalf = std::tan(glm::radians(30.0f));  // half height at depth 1

// The points are built from the edges, so the results come out as whole pixels.
// "offScreenNotClipped" lies at twice the half height: 960 + 2 * 960 = 2880, beyond the 1920 of
// the screen. Behind the camera the depth is negative, and dividing by it flips the sign: a point
// that would sit on the right edge maps to 540 - 540 = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenPoint,
    ::testing::Values(
        Projected{"centre", {0, 0, -10}, {540, 960, 10}},
        Projected{"topEdge", {0, 10 * kHalf, -10}, {540, 1920, 10}},
        Projected{"rightEdge", {10 * kHalf * 1080 / 1920, 0, -10}, {1080, 960, 10}},
        Projected{"bottomLeftCorner", {-2 * kHalf * 1080 / 1920, -2 * kHalf, -2}, {0, 0, 2}},
        Projected{"offScreenNotClipped", {0, 20 * kHalf, -10}, {540, 2880, 10}},
        Projected{"behindIsNegative", {0, 0, 5}, {540, 960, -5}},
        Projected{"behindRightIsMirrored", {5 * kHalf * 1080 / 1920, 0, 5}, {0, 960, -5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cameras, TheRenderersMatricesAgreeWithTheScreenMapping) {
    GameObject* target = game.engine.CreateObject("runner");
    target->transform.SetPosition({2, 0, -3});
    target->transform.SetEulerAngles({0, 35, 0});
    VirtualCamera* camera = AddCamera("camera");
    camera->follow = target;
    camera->lookAt = target;
    camera->offset = {1, 4, 7};
    camera->fieldOfView = 45.0f;
    game.Frames(1);

    const CameraView& view = Camera::View();
    // None of the three points is special for the camera, and they lie at different depths, so a
    // wrong aspect, sign or divide shows in at least one axis.
    for (const glm::vec3 world : {glm::vec3(2, 0, -3), glm::vec3(-1, 2, -9), glm::vec3(4, 1, 0)}) {
        const glm::vec4 clip = view.Projection() * view.ViewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec3 screen = Camera::WorldToScreenPoint(world);
        // After the divide by w the coordinates run from -1 to 1, so adding 1 and scaling by half
        // the width, 540, gives pixels; 960 does the same for the height.
        EXPECT_NEAR((clip.x / clip.w + 1) * 540, screen.x, 0.05f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 960, screen.y, 0.05f);
        // For a perspective projection w holds the view depth, which must be the same number as
        // the z of the screen point.
        EXPECT_NEAR(clip.w, screen.z, 1e-3f);
    }
    // The eye is the view's origin.
    ExpectNear(glm::vec3(view.ViewMatrix() * glm::vec4(view.position, 1.0f)), {0, 0, 0});
}

TEST_F(Cameras, ASceneLoadForgetsTheOldCamerasAndCutsToTheNewOnes) {
    VirtualCamera* old = AddCamera("old", {50, 0, 0});
    // High enough to win if the old camera were still in the running after the load.
    old->SetPriority(100);
    game.Frames(1);
    ASSERT_EQ(game.LoadFixture("view/cameras.json"), "");
    EXPECT_EQ(live(), nullptr);
    ExpectNear(Camera::View().position, {0, 0, 0});  // the default view until the first pick
    game.Frames(1);
    EXPECT_EQ(live(), game.engine.Find("Second")->GetComponent<VirtualCamera>());
    // The first pick after a load is a cut. A blend would start from the default view and the
    // position below would not be reached within one frame.
    EXPECT_FALSE(game.engine.cameras().blending());
    ExpectNear(Camera::View().position, {0, 5, 0});
}

}  // namespace
