/*
 * Checks that a dynamic body joined to a kinematic one keeps its relative pose while the other
 * moves and turns, and that it falls freely once let go. The fixture builds both objects and
 * connects them; Run then queues one move per step on the shared counter, and the tests compare
 * the partner's pose and velocity with values worked out from the runner's transform. Most tests
 * connect through the setter, one by writing the field.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A kinematic runner carrying a dynamic partner on its back, as the main-flow levels do.
class Carry : public PhysicsTest {
  protected:
    GameObject* runner = Make("runner", glm::vec3(0.0f, 0.0f, 0.0f), 12);
    Rigidbody* runnerBody = Body(runner, true);
    GameObject* partner = Make("partner", glm::vec3(0.0f, 1.0f, 0.4f));
    Rigidbody* partnerBody = Body(partner, false);
    FixedJoint* joint = partner->AddComponent<FixedJoint>();

    void SetUp() override {
        partner->transform.SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
        Box(partner, false, glm::vec3(0.4f));
        // Connecting comes after the turn, because the pose held is the one the partner has when
        // it is joined: offset (0, 1, 0.4) and a 30 degree yaw from the unturned runner.
        joint->SetConnectedBody(runnerBody);
    }

    // Each step the runner runs ahead and turns, as a path follower would move it.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            counter->next = [this] {
                runner->transform.localPosition += glm::vec3(0.0f, 0.02f, -0.2f);
                runner->transform.SetEulerAngles(runner->transform.eulerAngles() +
                                                 glm::vec3(0.0f, 3.0f, 0.0f));
            };
            Steps(1);
        }
    }

    glm::vec3 HeldPosition() const {
        // The offset turns with the runner: after 30 steps it stands at (0, 0.6, -6) with 90
        // degrees of yaw, so adding the offset unrotated would miss.
        return runner->transform.position() +
               runner->transform.rotation() * glm::vec3(0.0f, 1.0f, 0.4f);
    }
};

TEST_F(Carry, HoldsThePartnerAtItsPoseOnTheRunnerWhileTheRunnerMoves) {
    Run(30);
    ExpectNear(partner->transform.position(), HeldPosition());
    const glm::quat expected =
        runner->transform.rotation() * Transform::FromEuler(glm::vec3(0.0f, 30.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(partner->transform.rotation(), expected)), 1.0f, 1e-5f);
    // Held, it gathers no fall of its own.
    EXPECT_EQ(partnerBody->velocity(), glm::vec3(0.0f));
}

TEST_F(Carry, LetGoItStartsAtRestAndFalls) {
    Run(20);
    const glm::vec3 letGo = partner->transform.position();
    joint->SetConnectedBody(nullptr);
    Run(1);
    // Velocity is updated before position: one step gives -9.81 * 0.02 = -0.1962, and that new
    // velocity moves the body by -0.003924.
    ExpectNear(partnerBody->velocity(), glm::vec3(0.0f, kGravity * kStep, 0.0f));
    ExpectNear(partner->transform.position(),
               letGo + glm::vec3(0.0f, kGravity * kStep * kStep, 0.0f));
    Run(9);
    ExpectNear(partnerBody->velocity(), glm::vec3(0.0f, kGravity * kStep * 10.0f, 0.0f));
}

TEST_F(Carry, ConnectedAgainItHoldsThePoseItHasThen) {
    joint->SetConnectedBody(nullptr);
    Run(10);
    // Put back somewhere else on the runner, the way the partner's re-attach does.
    partner->transform.localPosition = runner->transform.position();
    partner->transform.localRotation = runner->transform.rotation();
    // The new pose must be in place before this call; the offset held is then zero instead of the
    // first (0, 1, 0.4).
    joint->SetConnectedBody(runnerBody);
    Run(10);
    ExpectNear(partner->transform.position(), runner->transform.position());
    EXPECT_EQ(partnerBody->velocity(), glm::vec3(0.0f));
}

TEST_F(Carry, AConnectionWrittenIntoTheFieldIsCapturedAtTheNextStep) {
    joint->SetConnectedBody(nullptr);
    Run(5);
    joint->connectedBody = runnerBody;
    Steps(1);
    // Held from where it was when the step began: it no longer falls.
    const glm::vec3 caught = partner->transform.position();
    // Taken back into the runner's own frame, the offset can be applied again after the runner has
    // turned.
    const glm::vec3 offset =
        glm::inverse(runner->transform.rotation()) * (caught - runner->transform.position());
    // The runner stands still here, so any movement would be the partner's own fall.
    Steps(1);
    ExpectNear(partner->transform.position(), caught);
    Run(10);
    ExpectNear(partner->transform.position(),
               runner->transform.position() + runner->transform.rotation() * offset);
}

TEST_F(Carry, JoinedBodiesAndTheBodiesNestedInThemNeverTouch) {
    // The runner's trigger overlaps the partner and a pose body nested in it.
    auto* trigger = runner->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 2.0f;
    Listen(runner);
    GameObject* pose = Make("pose", glm::vec3(0.0f));
    // The pose body has no joint itself; it is left out only because it hangs below the joined
    // partner.
    pose->SetParent(partner, false);
    Body(pose, true);
    Box(pose, false, glm::vec3(0.3f));
    Run(10);
    EXPECT_TRUE(heard.empty());

    joint->SetConnectedBody(nullptr);
    Run(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"runner<-partner", "runner<-pose"}));
}

}  // namespace
