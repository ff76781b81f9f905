/*
 * Checks that level files set the fields of the view components, and that faulty ones are refused
 * with a useful message. The first test loads one good level and compares components with the
 * values the file gives them. The second loads one broken level per row, looks for a piece of the
 * expected text in the returned error and makes sure that no object is left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/view/Animator.h"
#include "platform/view/FemaleCharacter.h"
#include "platform/view/MaleCharacter.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "support/TestGame.h"

namespace {

TEST(ViewLevelFile, SetsEveryViewComponentItNames) {
    TestGame game;
    // Stops here on a failed load, because the objects looked up below would be null.
    ASSERT_EQ(game.LoadFixture("view/figures.json"), "");

    GameObject* runner = game.engine.Find("Runner");
    const auto* animator = runner->GetComponent<Animator>();
    // A bool given as false reads the same as one never given; the true one and the integer prove
    // that the parameters were taken over.
    EXPECT_FALSE(animator->GetBool("Correr"));
    EXPECT_TRUE(animator->GetBool("Bailar"));
    EXPECT_EQ(animator->GetInteger("pose"), 3);
    const auto* body = runner->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->shape, MeshShape::Capsule);
    EXPECT_EQ(body->color, glm::vec4(1, 0.5f, 0, 1));  // three channels are opaque
    EXPECT_EQ(body->size, glm::vec3(0.5f, 1.8f, 0.5f));

    GameObject* limp = game.engine.Find("Limp");
    // A component switched off in the file is still created and still found by GetComponent.
    EXPECT_FALSE(limp->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(limp->GetComponent<MeshRenderer>()->enabled());
    // Here the colour has four channels, and the fourth sets the alpha.
    EXPECT_EQ(limp->GetComponent<MeshRenderer>()->color, glm::vec4(0, 0, 1, 0.5f));

    const auto* geyser = game.engine.Find("Geyser")->GetComponent<ParticleSystem>();
    EXPECT_EQ(geyser->preset, ParticlePreset::Geyser);
    EXPECT_EQ(geyser->duration, 3.0f);
    EXPECT_TRUE(geyser->loop);
    EXPECT_FALSE(geyser->playOnAwake);
    EXPECT_EQ(geyser->size, 2.5f);

    GameObject* walker = game.engine.Find("Walker");
    EXPECT_EQ(walker->GetComponent<FemaleCharacter>()->walkSpeed, 2.5f);
    // Only its presence is checked; both character types may sit on one object.
    EXPECT_NE(walker->GetComponent<MaleCharacter>(), nullptr);
}

struct Broken {
    // Name without folder and extension. It is also used as the name of the test case, so it may
    // hold only letters, digits and underscores.
    const char* file;
    // A part of the expected error, not necessarily the whole.
    const char* message;
};

class BrokenViewLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenViewLevel, IsRefusedWithWhereAndWhat) {
    TestGame game;
    const std::string error =
        game.LoadFixture(std::string("view/broken/") + GetParam().file + ".json");
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Loading is all or nothing: a fault in one field must not leave the objects read before it in
    // the engine.
    EXPECT_TRUE(game.engine.objects().empty());
}

// The first row spells out the full form: object, component, field, then what is wrong and what
// was expected. Other rows keep only the piece that matters to them. Together they cover unknown
// names, wrong types, numbers that must be above zero, and colours with too few channels or
// outside 0 to 1. A fractional number is refused where an integer is expected, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenViewLevel,
    ::testing::Values(
        Broken{"bad_preset",
               "object 'A', component ParticleSystem, field 'preset': unknown preset \"smoke\", "
               "expected one of hit, explosion, confetti, splash, geyser, mud"},
        Broken{"preset_not_text", "field 'preset': unknown preset 2, expected one of hit"},
        Broken{"zero_duration", "field 'duration': must be positive, got 0"},
        Broken{"negative_size", "field 'size': must be positive, got -2"},
        Broken{"bad_shape",
               "component MeshRenderer, field 'shape': unknown shape \"cube\", expected one of "
               "box, sphere, capsule, cylinder, plane"},
        Broken{"color_0_255", "field 'color': colour channels go from 0 to 1, got [255,0,0]"},
        Broken{"color_short", "field 'color': expected a colour [r, g, b] or [r, g, b, a]"},
        Broken{"bool_parameter",
               "component Animator, field 'bools': parameter 'Correr': expected true or false, "
               "got 1"},
        Broken{"int_parameter", "field 'ints': parameter 'pose': expected an integer, got 1.5"},
        Broken{"parameters_list", "field 'bools': expected an object of parameter names"},
        Broken{"priority_float", "component VirtualCamera, field 'priority': expected an integer"},
        Broken{"zero_fov", "field 'fieldOfView': must be positive, got 0"},
        Broken{"walk_speed", "component MaleCharacter, field 'walkSpeed': must be positive"}),
    [](const auto& info) { return std::string(info.param.file); });

}  // namespace
