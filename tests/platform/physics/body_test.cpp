/*
 * Plays small scenes step by step and checks how rigid bodies move: under pushes and gravity, when
 * they land, when the game moves them, and when a body that carries a collider goes. A test builds
 * its objects, lets a counted number of fixed steps pass, then compares velocity and position with
 * values worked out by hand. Contacts are read from the fixture's shared list, where the order of
 * the lines counts too.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "platform/physics/TrackSurfaceCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/track/TrackSystem.h"

namespace {

// The expected values are built from this step and the gravity below, so both must match the
// engine's: one step of falling changes velocity by -9.81 x 0.02 = -0.1962.
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PushCase {
    const char* name;
    float mass;
    float yaw;
    glm::vec3 push;
    ForceMode mode;
    bool gravity;
    // World velocity after the first step.
    glm::vec3 velocity;
};

void PrintTo(const PushCase& c, std::ostream* out) {
    *out << c.name;
}

const PushCase kPushes[] = {
    {"ImpulseOverMass", 2.0f, 0.0f, {4.0f, 0.0f, 0.0f}, ForceMode::Impulse, false, {2.0f, 0, 0}},
    // A body turned a quarter about up: its own +X is the world's -Z.
    {"InTheBodysOwnAxes", 2.0f, 90.0f, {4.0f, 0, 0}, ForceMode::Impulse, false, {0, 0, -2.0f}},
    {"GravityAddsItsStep",
     1.0f,
     0.0f,
     {0, 5.0f, 0},
     ForceMode::Impulse,
     true,
     {0, 5.0f + kGravity* kStep, 0}},
    // A force acts over one step: 10 / 2 x 0.02.
    {"ForceOverOneStep", 2.0f, 0.0f, {10.0f, 0, 0}, ForceMode::Force, false, {0.1f, 0, 0}},
};

class Push : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, OnABodyMadeThisFrameActsAtItsFirstStep) {
    const PushCase& c = GetParam();
    // The clock already runs when the ball is made, so the push goes to a body that no step has
    // seen and must be kept until one does.
    Steps(2);
    GameObject* ball = Make("ball", glm::vec3(0.0f));
    ball->transform.SetEulerAngles(glm::vec3(0.0f, c.yaw, 0.0f));
    Rigidbody* body = Body(ball, false, c.gravity);
    body->mass = c.mass;
    Box(ball, false, glm::vec3(0.2f));
    body->AddRelativeForce(c.push, c.mode);

    Steps(1);
    ExpectNear(body->velocity(), c.velocity);
    // The body moves with the velocity it has after that same step's push and gravity: a speed of
    // 2 gives 0.04. Moving first and pushing afterwards would leave it at 0.
    ExpectNear(ball->transform.position(), c.velocity * kStep);

    // Nothing more pushes it: it coasts (and falls, with gravity).
    Steps(4);
    // c.velocity already holds one step of gravity, so four more are added: 4.8038 - 0.7848 =
    // 4.019. The Force row must stay at 0.1, since its force is spent after one step.
    const glm::vec3 fall(0.0f, c.gravity ? kGravity * kStep * 4.0f : 0.0f, 0.0f);
    ExpectNear(body->velocity(), c.velocity + fall);
}

INSTANTIATE_TEST_SUITE_P(Pushes, Push, ::testing::ValuesIn(kPushes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AKinematicBodyIgnoresPushesAndStartsAtRestWhenLetGo) {
    GameObject* crate = Make("crate", glm::vec3(0.0f, 5.0f, 0.0f));
    Rigidbody* body = Body(crate, true);
    Box(crate, false);
    // This push must be dropped, not stored: once the body is let go, no speed along z is
    // expected.
    body->AddRelativeForce(glm::vec3(0.0f, 0.0f, 50.0f), ForceMode::Impulse);
    Steps(3);
    ExpectNear(crate->transform.position(), glm::vec3(0.0f, 5.0f, 0.0f));

    // Moved by the game while kinematic, then let go: physics takes it from where it stands.
    crate->transform.localPosition = glm::vec3(1.0f, 4.0f, 0.0f);
    // The jump from (0, 5) to (1, 4) must not be read as motion, which over one step would be a
    // speed of 50 along x. From rest, y becomes 4 - 0.1962 x 0.02 = 3.996076.
    body->isKinematic = false;
    Steps(1);
    ExpectNear(body->velocity(), glm::vec3(0.0f, kGravity * kStep, 0.0f));
    ExpectNear(crate->transform.position(), glm::vec3(1.0f, 4.0f + kGravity * kStep * kStep, 0.0f));
}

struct GroundCase {
    const char* name;
    bool track;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

const GroundCase kGrounds[] = {{"TrackSurface", true}, {"StaticBox", false}};

class Landing : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {
  protected:
    GameObject* Ground() {
        GameObject* ground = Make("ground", glm::vec3(0.0f));
        if (GetParam().track) {
            // A straight stretch that rises a little: the ribbon stands at the track's points.
            const Track* track = game.engine.tracks().Add(
                "main", {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}}, 4.0f);
            ground->AddComponent<TrackSurfaceCollider>()->track = track;
        } else {
            // Half the box's height, so its top lies at y = 0 like the track's points and the same
            // expected numbers serve both grounds.
            ground->transform.localPosition.y = -0.5f;
            Box(ground, false, glm::vec3(4.0f, 1.0f, 20.0f));
        }
        Listen(ground);
        return ground;
    }
};

TEST_P(Landing, ADroppedBodyLandsOnceAndStays) {
    Ground();
    // With a half height of 0.25 the crate falls 1.25 and rests with its centre at 0.25. The fall
    // takes about 0.5 s, or 25 steps, so 100 steps leave it time to settle.
    GameObject* crate = Make("crate", glm::vec3(0.5f, 1.5f, 2.0f));
    Rigidbody* body = Body(crate, false);
    Box(crate, false, glm::vec3(0.5f));
    ContactLog* log = Listen(crate);

    Steps(100);
    EXPECT_NEAR(crate->transform.position().y, 0.25f, 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_EQ(heard, (std::vector<std::string>{"ground<=crate", "crate<=ground"}));
    // It came down at about sqrt(2 g h) for h = 1.25, where the ground is.
    EXPECT_NEAR(log->lastCollision.relativeVelocity.y, -4.95f, 0.25f);
    EXPECT_NEAR(log->lastCollision.point.y, 0.0f, 0.05f);
    EXPECT_EQ(log->lastCollision.gameObject->name, "ground");

    Steps(50);
    EXPECT_NEAR(crate->transform.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(crate->transform.position().x, 0.5f, 0.02f);
    EXPECT_EQ(heard.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Grounds, Landing, ::testing::ValuesIn(kGrounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MovingADynamicBodysObjectMovesTheBody) {
    GameObject* crate = Make("crate", glm::vec3(0.0f, 10.0f, 0.0f));
    Rigidbody* body = Body(crate, false);
    Box(crate, false);
    Steps(10);
    // Ten steps of falling make this about -1.96, so the next step should end near y = 20 - 2.158
    // x 0.02 = 19.957.
    const float speed = body->velocity().y;

    crate->transform.localPosition = glm::vec3(7.0f, 20.0f, 0.0f);
    Steps(1);
    // From the new place, keeping its fall.
    ExpectNear(crate->transform.position(),
               glm::vec3(7.0f, 20.0f + (speed + kGravity * kStep) * kStep, 0.0f));
}

TEST_F(PhysicsTest, ABodyThatFliesWithOnlyATriggerCollidesWhereItIsOnceItGainsASolidCollider) {
    GameObject* ball = Make("ball", glm::vec3(0.0f));
    Body(ball, false, false)->AddRelativeForce(glm::vec3(5.0f, 0.0f, 0.0f), ForceMode::Impulse);
    Box(ball, true, glm::vec3(0.5f));
    Listen(ball);
    // The near face is at x = 7.5 and the ball's half width is 0.25, so they meet with the ball's
    // centre at 7.25: after 1.45 s at speed 5, within the second run of 50 steps.
    Box(Make("wall", glm::vec3(8.0f, 0.0f, 0.0f)), false, glm::vec3(1.0f, 4.0f, 4.0f));
    Steps(50);
    EXPECT_NEAR(ball->transform.position().x, 5.0f, 0.01f);
    EXPECT_TRUE(heard.empty());

    // The trigger box stays beside the new solid one, so the wall is heard once through each.
    // Unstopped, the ball would coast on to x = 10.
    Box(ball, false, glm::vec3(0.5f));
    Steps(50);
    EXPECT_EQ(heard, (std::vector<std::string>{"ball<-wall", "ball<=wall"}));
    EXPECT_LT(ball->transform.position().x, 7.3f);
}

// A kinematic crate whose solid box one of its bodies carries; when a body goes, the box is
// carried by what is left (the crate's other body, or the same one enabled again), or by
// nothing: a static box that no trigger volume hears.
struct RemovalCase {
    const char* name;
    int bodies;
    int disabled;
    bool enabledAgain;
    std::vector<std::string> expected;
};

const RemovalCase kRemovals[] = {
    {"TheOnlyBody", 1, 0, false, {}},
    {"TheFirstOfTwo", 2, 0, false, {"volume<-crate"}},
    {"TheSecondOfTwo", 2, 1, false, {"volume<-crate"}},
    {"EnabledAgainInTheSameFrame", 1, 0, true, {"volume<-crate"}},
};

class BodyRemoval : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(BodyRemoval, TheBoxGoesToWhatStillCarriesIt) {
    const RemovalCase& c = GetParam();
    GameObject* crate = Make("crate", glm::vec3(0.0f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < c.bodies; ++i)
        bodies.push_back(Body(crate, true, false));
    Box(crate, false);
    GameObject* volume = Make("volume", glm::vec3(10.0f, 0.0f, 0.0f));
    Box(volume, true, glm::vec3(2.0f));
    Listen(volume);
    // Physics first takes the box up with its bodies, so the change below reaches a box that is
    // already carried.
    Steps(2);
    bodies[c.disabled]->SetEnabled(false);
    if (c.enabledAgain) bodies[c.disabled]->SetEnabled(true);
    Steps(2);
    // For TheOnlyBody neither side has an enabled body by now, so even this full overlap must stay
    // silent.
    crate->transform.localPosition = glm::vec3(10.0f, 0.0f, 0.0f);
    Steps(2);
    EXPECT_EQ(heard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Removals, BodyRemoval, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
