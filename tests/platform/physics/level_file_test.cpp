/*
 * Loads scenes from JSON and checks that physics components act on their fields, and that a bad
 * field is refused with a message naming the file, object, component and field. The level test
 * connects the loaded contact logs to one shared list, steps the world, then compares touches and
 * heights. The error tests wrap a single faulty component in a small scratch scene and compare
 * only the load's result.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/scene/TypeBuilder.h"

namespace {

// Runs during static initialisation, so the type is known by name before a test loads a file. The
// empty function describes no fields, which is why Load sets the log's list by hand.
const bool registered = RegisterComponent<ContactLog>("ContactLog", [](auto&) {});

using Lines = std::vector<std::string>;

class LevelFile : public PhysicsTest {
  protected:
    void Load(const std::string& fixture) {
        ASSERT_EQ(game.LoadFixture(fixture), "");
        for (const auto& object : game.engine.objects()) {
            if (auto* log = object->GetComponent<ContactLog>()) log->heard = &heard;
        }
        // Made after the load, so that the counter belongs to the scene just read.
        counter = game.engine.CreateObject("clock")->AddComponent<StepCounter>();
    }
};

TEST_F(LevelFile, EveryColliderBodyAndJointKeyTakesEffect) {
    Load("physics/level.json");
    Steps(100);
    // The coin, once for each of the runner's two colliders: the zone's layer is off against
    // the runner's, the disabled box stays out, the partner is joined, and the runner's solid
    // capsule on the static ground is no enter.
    EXPECT_EQ(heard, (Lines{"runner<-coin", "runner<-coin", "crate<=ground"}));
    const GameObject* partner = game.engine.Find("partner");
    // The partner is held by its joint and must match closely, while the crate comes to rest
    // through contacts and is given a tolerance of 0.02.
    EXPECT_NEAR(partner->transform.position().y, 1.8f, 1e-4f);
    EXPECT_NEAR(game.engine.Find("crate")->transform.position().y, 0.25f, 0.02f);
}

struct BadField {
    const char* component;
    const char* error;
};

class ComponentFieldErrors : public ::testing::TestWithParam<BadField> {};

TEST_P(ComponentFieldErrors, NameTheObjectComponentAndField) {
    // Object A is sound and has the only Rigidbody, so the message must single out B, and a joint
    // in B pointing at #b finds no body. The one track is 'main', which makes 'side' unknown.
    const std::filesystem::path file = TestGame::WriteScratch(
        "physics_field.json",
        std::string(R"({"tracks": [{"id": "main", "points": [[0, 0, 0], [0, 0, -5]]}],
        "objects": [{"id": "a", "name": "A", "components": [{"type": "Rigidbody"}]},
                    {"id": "b", "name": "B", "components": [)") +
            GetParam().component + "]}]}");
    TestGame game;
    EXPECT_EQ(game.engine.LoadSceneFile(file),
              std::string("physics_field.json: object 'B' (#b), ") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ComponentFieldErrors,
    ::testing::Values(
        BadField{
            R"({"type": "CapsuleCollider", "axis": "w"})",
            R"(component CapsuleCollider, field 'axis': unknown axis "w", expected one of x, y, z)"},
        BadField{R"({"type": "SphereCollider", "radius": -1})",
                 "component SphereCollider, field 'radius': must be positive, got -1"},
        BadField{R"({"type": "BoxCollider", "size": [1, 2]})",
                 "component BoxCollider, field 'size': expected an array of 3 numbers, got [1,2]"},
        BadField{R"({"type": "BoxCollider", "size": [1, 0, 2]})",
                 "component BoxCollider, field 'size': must be positive, got [1,0,2]"},
        BadField{R"({"type": "BoxCollider", "size": [1, 2, -0.5]})",
                 "component BoxCollider, field 'size': must be positive, got [1,2,-0.5]"},
        BadField{R"({"type": "Rigidbody", "mass": 0})",
                 "component Rigidbody, field 'mass': must be positive, got 0"},
        BadField{R"({"type": "FixedJoint", "connectedBody": "#b"})",
                 "component FixedJoint, field 'connectedBody': object #b has no Rigidbody"},
        BadField{R"({"type": "TrackSurfaceCollider", "track": "side"})",
                 "component TrackSurfaceCollider, field 'track': no track 'side'"}));

}  // namespace
