#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/TrackSurfaceCollider.h"
#include "platform/scene/Engine.h"
#include "platform/track/TrackSystem.h"

namespace {

// Says it hears one layer only, but writes down every enter it gets: what it writes shows
// which pairs were tested at all.
class OneLayerLog : public ContactLog {
  public:
    int layer = 0;
    bool HearsTrigger(int otherLayer, const std::string&) const override {
        return otherLayer == layer;
    }
};

// A type of its own with no handler of its own, next to one that inherits a handler.
class Quiet : public Component {};
class InheritsAHandler : public ContactLog {};

struct HearingCase {
    const char* name;
    // Where the listening component goes: "runner", "ground", "carrier" (the runner's parent,
    // whose body carries the runner's trigger) or "" for nowhere.
    const char* listener;
    // The layer it says it hears; the runner is on 12, the ground on 0.
    int hears;
    std::vector<std::string> expected;
};

void PrintTo(const HearingCase& c, std::ostream* out) {
    *out << c.name;
}

const HearingCase kHearings[] = {
    {"NobodyListens", "", 0, {}},
    {"RunnerHearsTheGround", "runner", 0, {"runner<-ground"}},
    {"RunnerHearsAnotherLayer", "runner", 6, {}},
    {"GroundHearsTheRunner", "ground", 12, {"ground<-runner"}},
    {"GroundHearsAnotherLayer", "ground", 6, {}},
    {"CarrierHearsTheGround", "carrier", 0, {"carrier<-ground"}},
    {"CarrierHearsAnotherLayer", "carrier", 6, {}},
};

// What the runner's trigger stands in: the track's ribbon, or a walker of the crowd (a capsule
// on a kinematic body), which Bullet tests with its convex algorithm instead.
enum class Ground { Track, Walker };

void PrintTo(Ground ground, std::ostream* out) {
    *out << (ground == Ground::Track ? "Track" : "Walker");
}

class TriggerGround : public PhysicsTest {
  protected:
    // A kinematic trigger box resting on the ground, carried by the body of its parent.
    void Build(Ground kind = Ground::Track) {
        if (kind == Ground::Track) {
            ground = Make("ground", glm::vec3(0.0f));
            const Track* path = game.engine.tracks().Add(
                "main", {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}}, 4.0f);
            ground->AddComponent<TrackSurfaceCollider>()->track = path;
        } else {
            ground = Make("ground", glm::vec3(0.5f, 0.0f, 2.2f));
            Body(ground, true, false);
            auto* capsule = ground->AddComponent<CapsuleCollider>();
            capsule->isTrigger = true;
            capsule->radius = 0.3f;
            capsule->height = 1.7f;
            capsule->center = {0.0f, 0.85f, 0.0f};
        }
        carrier = Make("carrier", glm::vec3(0.5f, 0.0f, 2.0f), 12);
        Body(carrier, true, false);
        runner = Make("runner", glm::vec3(0.0f), 12);
        runner->SetParent(carrier, false);
        Box(runner, true, glm::vec3(0.8f, 1.8f, 0.8f))->center = {0.0f, 0.9f, 0.0f};
        runner->AddComponent<Quiet>();
    }
    void ListenOn(GameObject* object, int layer) {
        auto* log = object->AddComponent<OneLayerLog>();
        log->heard = &heard;
        log->layer = layer;
    }
    GameObject* Named(const std::string& name) {
        if (name == "runner") return runner;
        if (name == "ground") return ground;
        return carrier;
    }

    GameObject* ground = nullptr;
    GameObject* carrier = nullptr;
    GameObject* runner = nullptr;
};

class TriggerHearing : public TriggerGround,
                       public ::testing::WithParamInterface<std::tuple<HearingCase, Ground>> {};

TEST_P(TriggerHearing, TestsOnlyThePairsAComponentHears) {
    const auto& [c, kind] = GetParam();
    Build(kind);
    if (*c.listener != '\0') ListenOn(Named(c.listener), c.hears);
    Steps(3);
    EXPECT_EQ(heard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Listeners, TriggerHearing,
                         ::testing::Combine(::testing::ValuesIn(kHearings),
                                            ::testing::Values(Ground::Track, Ground::Walker)),
                         [](const auto& info) {
                             std::ostringstream name;
                             name << std::get<HearingCase>(info.param).name;
                             PrintTo(std::get<Ground>(info.param), &name);
                             return name.str();
                         });

class LateHearing : public TriggerGround, public ::testing::WithParamInterface<Ground> {};

// A component added to an object that already stands on the ground is asked too: from then on
// the pair is tested, and as it was not before, its touch is a new one.
TEST_P(LateHearing, AListenerAddedLaterHearsFromTheNextStep) {
    Build(GetParam());
    Steps(3);
    ASSERT_TRUE(heard.empty());
    ListenOn(runner, 0);
    Steps(1);
    EXPECT_EQ(heard, std::vector<std::string>{"runner<-ground"});
    Steps(3);
    EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Grounds, LateHearing, ::testing::Values(Ground::Track, Ground::Walker),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// Hears the objects of one tag, as the mud does.
class OneTagLog : public ContactLog {
  public:
    bool HearsTrigger(int, const std::string& otherTag) const override { return otherTag == "Mud"; }
};

// The tag counts too, and a tag given later makes the pair anew: tested from then on.
TEST_F(TriggerGround, ATagHeardLaterIsTestedFromTheNextStep) {
    Build();
    auto* log = runner->AddComponent<OneTagLog>();
    log->heard = &heard;
    Steps(3);
    ASSERT_TRUE(heard.empty());
    ground->tag = "Mud";
    Steps(1);
    EXPECT_EQ(heard, std::vector<std::string>{"runner<-ground"});
}

struct TypeCase {
    const char* name;
    std::unique_ptr<Component> (*make)();
    bool hears;
};

const TypeCase kTypes[] = {
    {"WithoutAHandler", [] { return std::unique_ptr<Component>(Component::Create<Quiet>()); },
     false},
    {"WithAHandler", [] { return std::unique_ptr<Component>(Component::Create<ContactLog>()); },
     true},
    {"InheritingAHandler",
     [] { return std::unique_ptr<Component>(Component::Create<InheritsAHandler>()); }, true},
    {"MadeWithoutCreate", [] { return std::unique_ptr<Component>(std::make_unique<Quiet>()); },
     true},
};

class ComponentHearing : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ComponentHearing, HearsEveryLayerExactlyWhenItMayHaveAHandler) {
    const std::unique_ptr<Component> component = GetParam().make();
    for (const int layer : {0, 6, 12, 31})
        EXPECT_EQ(component->HearsTrigger(layer, "Mud"), GetParam().hears) << "layer " << layer;
}

INSTANTIATE_TEST_SUITE_P(Types, ComponentHearing, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
