#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TypeBuilder.h"
#include "support/CraftedTemplates.h"
#include "support/TestGame.h"

namespace {

// A component with one field of every kind the loader reads.
class Probe : public Component {
  public:
    Ref<GameObject> target;
    float speed = 1.0f;
    std::vector<float> points;
    TemplateRef effect = nullptr;
    Ref<Probe> other;
    WiredCall onDone;
    int count = 0;
    int pings = 0;

    void Ping() { ++pings; }
    void SetCount(int value) { count = value; }
};

const bool registered = RegisterComponent<Probe>("Probe", [](auto& type) {
    type.Required("target", &Probe::target);
    type.Optional("speed", &Probe::speed).Positive();
    type.Required("points", &Probe::points).MinLength(2);
    type.Optional("effect", &Probe::effect);
    type.Optional("other", &Probe::other);
    type.Optional("onDone", &Probe::onDone);
    type.Operation("Ping", &Probe::Ping);
    type.Operation("SetCount", &Probe::SetCount);
});

std::filesystem::path Root() {
    return TestGame::Fixture("scene/root");
}

struct Broken {
    const char* file;
    const char* message;  // a part of the error that says where and what
};

class BrokenLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsRefusedWithAMessageThatNamesWhere) {
    TestGame game(Root());
    const std::string error =
        game.LoadFixture(std::string("scene/broken/") + GetParam().file + ".json");
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_TRUE(game.engine.objects().empty());
    EXPECT_EQ(game.engine.sceneError(), error);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenLevel,
    ::testing::Values(
        Broken{"bad_json", "bad_json.json: not valid JSON"},
        Broken{"not_object", "not_object.json: a scene file is one JSON object"},
        Broken{"no_objects", "no_objects.json: needs an array \"objects\""},
        Broken{"unknown_component",
               "unknown_component.json: object 'A': unknown component type 'Nope'"},
        Broken{"unknown_field",
               "object 'A' (#a), component Probe, field 'velocity': unknown field"},
        Broken{"wrong_type", "component Probe, field 'speed': expected a number, got \"fast\""},
        Broken{"unresolved_id", "field 'target': no object with id 'ghost'"},
        Broken{"missing_required",
               "object 'A' (#a), component Probe, field 'target': required field missing"},
        Broken{"missing_template", "field 'effect': missing template 'Nowhere'"},
        Broken{"short_array", "field 'points': needs at least 2 elements, has 1"},
        Broken{"not_positive", "field 'speed': must be positive, got 0"},
        Broken{"bad_layer", "object 'A': 'layer' must be an integer 0..31, got 40"},
        Broken{"duplicate_id", "object 'B' (#a): id 'a' is used twice"},
        Broken{"unknown_object_key", "object 'A': unknown key 'colour'"},
        Broken{"wrong_component_ref", "field 'other': object #b has no Probe"},
        Broken{"bad_wired_call", "field 'onDone': Probe has no wired operation 'Fly'"},
        Broken{"wired_call_arg", "Probe.SetCount needs an argument"},
        Broken{"wired_call_without_slash",
               "field 'onDone': expected a wired call \"#id/Component.Operation\", got "
               "\"#a.Ping\""},
        Broken{"reference_without_hash", "field 'target': expected a reference \"#id\", got \"a\""},
        Broken{"template_without_at",
               "field 'effect': expected a template \"@Name\", got \"Spark\""},
        Broken{"template_not_json", "template_not_json.json: assets/NotJson.json: not valid JSON"},
        Broken{"template_not_object",
               "template_not_object.json: assets/NotAnObject.json: not a template (expected one "
               "JSON object)"},
        Broken{"broken_template",
               "broken_template.json: assets/Broken.json: object 'Broken': unknown component type "
               "'NoSuchThing'"},
        Broken{"self_template", "template 'Loop' contains itself"},
        Broken{"template_path", "bad template name '../levels/x'"},
        Broken{"override_unknown_inner", "template 'Couple' has no object with id 'wife'"},
        // An object of the file and an inner object of a copy reached by the same name.
        Broken{"inner_id_clash_before",
               "object 'Couple' (#couple): id 'couple.partner' is used twice (by an object of the "
               "file and by the object 'partner' of this copy)"},
        Broken{"inner_id_clash_after",
               "object 'Stray' (#couple.partner): id 'couple.partner' is "
               "used twice"},
        Broken{"template_field_type",
               "template_field_type.json: object 'Couple', component Probe, field 'speed': must be "
               "positive"},
        // Numbers that do not fit are refused, never rounded to infinity or wrapped round.
        Broken{"float_out_of_range", "field 'speed': number out of range: 1e+39"},
        Broken{"layer_wraps", "object 'A': 'layer' must be an integer 0..31, got 4294967299"},
        Broken{"wired_arg_wraps", "field 'onDone': integer out of range: 18446744073709551615"}),
    [](const auto& info) { return std::string(info.param.file); });

// Inputs the level fuzzer once crashed the game with (tests/fixtures/fuzz), with the real
// templates of assets/ at hand as the fuzzer has them.
class FuzzFinding : public ::testing::TestWithParam<Broken> {};

TEST_P(FuzzFinding, IsRefusedWithAMessageThatNamesWhere) {
    TestGame game;
    const std::string error = game.LoadFixture(std::string("fuzz/") + GetParam().file + ".json");
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_TRUE(game.engine.objects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FuzzFinding,
    ::testing::Values(
        Broken{
            "deep_nesting",
            "deep_nesting.json: nested deeper than 100 arrays and objects at line 1, column 112"},
        Broken{"number_overflow",
               "number_overflow.json: not valid JSON ([json.exception.out_of_range.406] number "
               "overflow parsing '1e400')"},
        Broken{"track_point_overflow",
               "'tracks': track 'main': point 1: number out of range: 1e+39"},
        Broken{"track_too_long",
               "'tracks': track 'main': is longer than 5000 units, the most a track may have"}),
    [](const auto& info) { return std::string(info.param.file); });

// Templates the test writes itself: `count` of them, each placing the next `copies` times, and a
// level that places the first.
struct Crafted {
    const char* name;
    int count;
    int copies;
    const char* message;
};

void PrintTo(const Crafted& crafted, std::ostream* out) {
    *out << crafted.name;
}

// Thousands of files: they go when the test ends, however it ends.
class CraftedGame {
  public:
    CraftedGame(const std::string& name, int count, int copies)
        : root_(WriteCraftedGame(std::filesystem::path(::testing::TempDir()) /
                                     ("carrera-crafted-" + name + "-" + std::to_string(getpid())),
                                 count, copies)) {}
    ~CraftedGame() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    CraftedGame(const CraftedGame&) = delete;
    CraftedGame& operator=(const CraftedGame&) = delete;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

class CraftedTemplates : public ::testing::TestWithParam<Crafted> {};

TEST_P(CraftedTemplates, AreRefusedWithAMessageThatNamesTheFileInsteadOfCrashing) {
    const Crafted& crafted = GetParam();
    const CraftedGame written(crafted.name, crafted.count, crafted.copies);
    TestGame game(written.root());
    ASSERT_EQ(game.engine.LoadBuild(), "");
    const std::string error = game.engine.LoadSceneNow(1);
    EXPECT_EQ(error.rfind("levels/01_level.json: assets/T0.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(crafted.message), std::string::npos) << error;
    EXPECT_TRUE(game.engine.objects().empty());
    // The check before a run says the same.
    EXPECT_EQ(game.engine.CheckScene(1), error);
}

INSTANTIATE_TEST_SUITE_P(
    Written, CraftedTemplates,
    ::testing::Values(
        // Each link of the chain is three levels deep: the placed object, the template's load,
        // and its root.
        Crafted{"chain", 3000, 1,
                "assets/T32.json: assets/T33.json: nested deeper than 100 objects, counting the "
                "templates placed in each other"},
        // T7 is one object, T6 eleven ... T2 would be 111,111 and T0 a hundred times as many.
        Crafted{"fan_out", 8, 10,
                "assets/T1.json: assets/T2.json: more than 100000 objects in one scene or copy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CraftedTemplatesWithinTheLimits, BuildEveryObject) {
    const CraftedGame written("small_fan_out", 4, 10);
    TestGame game(written.root());
    ASSERT_EQ(game.engine.LoadBuild(), "");
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    EXPECT_EQ(game.engine.objects().size(), 1111u);
}

TEST(GoodLevel, BuildsTheSceneItDescribes) {
    TestGame game(Root());
    ASSERT_EQ(game.LoadFixture("scene/good.json"), "");

    GameObject* gate = game.engine.Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->layer, 3);
    EXPECT_EQ(gate->tag, "Primer");
    EXPECT_EQ(gate->transform.localScale, glm::vec3(2.0f));
    EXPECT_NEAR(gate->transform.eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(gate->children().size(), 1u);
    EXPECT_FALSE(gate->children()[0]->activeSelf());

    GameObject* player = game.engine.Find("Player");
    GameObject* partner = game.engine.Find("Partner");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->parent(), player);
    EXPECT_EQ(partner->tag, "Rubia");  // inner override
    EXPECT_EQ(player->layer, 12);      // from the template
    EXPECT_EQ(player->transform.position(), glm::vec3(0, 0, -5));
    EXPECT_EQ(partner->transform.position(), glm::vec3(0, 1, -5));

    auto* probe = gate->GetComponent<Probe>();
    EXPECT_EQ(probe->target.get(), player);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->points, (std::vector<float>{0.5f, 0.25f, 0.1f}));
    ASSERT_NE(probe->effect, nullptr);
    EXPECT_EQ(probe->effect->name, "Spark");
    EXPECT_EQ(probe->other.get(), partner->GetComponent<Probe>());

    // The template's own fields stay unless the placing file overrides them.
    auto* playerProbe = player->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(playerProbe->speed, 9.0f);
    EXPECT_EQ(playerProbe->target.get(), partner);
    EXPECT_EQ(playerProbe->points, (std::vector<float>{1, 2}));
    EXPECT_EQ(player->components().size(), 1u);

    // Wired calls reach their component, enabled or not.
    std::vector<Probe*> gateProbes;
    gate->GetComponentsInChildren(gateProbes);
    ASSERT_EQ(gateProbes.size(), 2u);
    EXPECT_FALSE(gateProbes[1]->enabled());
    probe->onDone.Invoke();
    EXPECT_EQ(partner->GetComponent<Probe>()->count, 4);
    gateProbes[1]->onDone.Invoke();
    EXPECT_EQ(probe->pings, 1);
}

TEST(Templates, CopiesAreBuiltAndStartedLikeSceneObjects) {
    TestGame game(Root());
    ASSERT_EQ(game.LoadFixture("scene/good.json"), "");
    TemplateRef couple = Resources::Load("Couple");
    ASSERT_NE(couple, nullptr);
    GameObject* copy = game.engine.Instantiate(couple, {4, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    game.Frames(1);
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_TRUE(probe->started());
    // References inside a copy name the copy's own objects.
    EXPECT_EQ(probe->target->parent(), copy);
    EXPECT_EQ(probe->target->transform.position(), glm::vec3(4, 1, 0));
}

// A template's load checks it with a copy, which the scene that placed it keeps; a second
// placing builds its own. Both are copies of their own, in file order, with their own values.
TEST(Templates, EveryPlacingIsACopyOfItsOwn) {
    TestGame game(Root());
    ASSERT_EQ(game.engine.LoadSceneText(R"({"objects": [
        {"template": "Couple", "id": "a", "name": "A"},
        {"template": "Couple", "id": "b", "name": "B", "position": [5, 0, 0],
         "components": [{"type": "Probe", "speed": 9.0}],
         "overrides": {"partner": {"tag": "Rubia"}}},
        {"name": "Pointer", "components": [
          {"type": "Probe", "target": "#a.partner", "points": [1, 2], "other": "#b.partner"}]}
    ]})",
                                        "twice.json"),
              "");
    std::vector<std::string> order;
    for (const auto& object : game.engine.objects())
        order.push_back(object->name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Partner", "B", "Partner", "Pointer"}));

    for (const char* name : {"A", "B"}) {
        GameObject* root = game.engine.Find(name);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->children().size(), 1u);
        GameObject* partner = root->children()[0];
        EXPECT_EQ(root->GetComponent<Probe>()->target.get(), partner) << name;
        EXPECT_EQ(partner->GetComponent<Probe>()->target.get(), partner) << name;
    }
    GameObject* a = game.engine.Find("A");
    GameObject* b = game.engine.Find("B");
    EXPECT_FLOAT_EQ(a->GetComponent<Probe>()->speed, 2.0f);
    EXPECT_FLOAT_EQ(b->GetComponent<Probe>()->speed, 9.0f);
    EXPECT_EQ(a->children()[0]->tag, "");
    EXPECT_EQ(b->children()[0]->tag, "Rubia");
    EXPECT_EQ(b->children()[0]->transform.position(), glm::vec3(5, 1, 0));
    auto* pointer = game.engine.Find("Pointer")->GetComponent<Probe>();
    EXPECT_EQ(pointer->target.get(), a->children()[0]);
    EXPECT_EQ(pointer->other.get(), b->children()[0]->GetComponent<Probe>());
}

// A folder of this test process holding levels/ and assets/, written anew by each test.
std::filesystem::path ScratchRoot(const std::string& name) {
    const std::filesystem::path root =
        TestGame::WriteScratch(name + ".marker", "").parent_path() / name;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets");
    std::filesystem::create_directories(root / "levels");
    return root;
}

// The copy that checks a template has only the template to go on: what the placing file adds
// does not make a template whole that a copy made later in play would lack.
TEST(Templates, OneThatOnlyItsPlacingFileCompletesIsRefused) {
    const std::filesystem::path root = ScratchRoot("half");
    std::ofstream(root / "assets" / "Half.json")
        << R"({"name": "Half", "components": [{"type": "Probe", "points": [1, 2]}]})";
    TestGame game(root);
    EXPECT_EQ(game.engine.LoadSceneText(R"({"objects": [{"template": "Half", "id": "h",
        "components": [{"type": "Probe", "target": "#h"}]}]})",
                                        "half.json"),
              "half.json: assets/Half.json: object 'Half', component Probe, field 'target': "
              "required field missing");
    EXPECT_TRUE(game.engine.objects().empty());
}

// Files are parsed once for all the games of a process, yet each game reads them: one that
// changed between two games is built as it is now.
TEST(LoadedFiles, ChangedBetweenTwoGamesOfAProcessAreBuiltAsTheyAreNow) {
    const std::filesystem::path root = ScratchRoot("changed");
    for (const std::string name : {"First", "Second"}) {
        std::ofstream(root / "assets" / "Named.json") << R"({"name": ")" << name << R"("})";
        std::ofstream(root / "levels" / "scene.json")
            << R"({"objects": [{"template": "Named"}, {"name": ")" << name << R"(Plain"}]})";
        TestGame game(root);
        ASSERT_EQ(game.engine.LoadSceneFile(root / "levels" / "scene.json"), "");
        EXPECT_NE(game.engine.Find(name), nullptr) << name;
        EXPECT_NE(game.engine.Find(name + "Plain"), nullptr) << name;
        EXPECT_EQ(game.engine.objects().size(), 2u) << name;
    }
}

TEST(Templates, AMissingOrBrokenResourceIsNoneWithAReason) {
    TestGame game(Root());
    EXPECT_EQ(Resources::Load("Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_TRUE(game.log.Contains("resource 'Nowhere' not loaded: missing template 'Nowhere'"));
    EXPECT_TRUE(game.log.Contains("resource 'Broken' not loaded: assets/Broken.json"));
}

}  // namespace
