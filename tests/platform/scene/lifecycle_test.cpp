#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

std::vector<std::string> calls;

// Writes every lifecycle call it receives, with its name, to `calls`.
class Probe : public Component {
  public:
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

Probe* AddProbe(GameObject* object, const std::string& id, bool enabled = true) {
    auto probe = std::make_unique<Probe>();
    probe->id = id;
    probe->SetEnabled(enabled);
    return static_cast<Probe*>(object->AddComponent(std::move(probe)));
}

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    TestGame game;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject* object = game.engine.CreateObject("o");
    AddProbe(object, "a");
    AddProbe(object, "b");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    game.Frames(2);
    EXPECT_EQ(calls, (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectGetsAwakeOnlyWhenFirstActivated) {
    GameObject* parent = game.engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = game.engine.CreateObject("child");
    child->SetParent(parent);
    AddProbe(child, "c");
    AddProbe(child, "d", false);
    game.Frames(1);
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);  // runs before it returns; Awake also for the disabled component
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "d.Awake"}));
}

TEST_F(Lifecycle, EnableDisableFollowsEffectiveState) {
    GameObject* parent = game.engine.CreateObject("parent");
    GameObject* child = game.engine.CreateObject("child");
    child->SetParent(parent);
    Probe* probe = AddProbe(child, "p");
    game.Frames(1);
    calls.clear();

    parent->SetActive(false);
    child->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    probe->SetEnabled(false);
    parent->SetActive(true);  // child still off
    EXPECT_EQ(calls, (Calls{"p.OnDisable"}));
    calls.clear();

    probe->SetEnabled(true);  // object still inactive: nothing
    EXPECT_TRUE(calls.empty());
    child->SetActive(true);
    EXPECT_EQ(calls, (Calls{"p.OnEnable"}));
}

TEST_F(Lifecycle, WhatIsEnabledAfterStartStepWaitsForTheNextFrame) {
    GameObject* spawner = game.engine.CreateObject("spawner");
    struct Spawner : Component {
        TestGame* game = nullptr;
        void Update() override {
            if (made) return;
            made = true;
            calls.push_back("spawn");
            AddProbe(game->engine.CreateObject("late"), "late");
        }
        bool made = false;
    };
    auto* s = spawner->AddComponent<Spawner>();
    s->game = &game;
    game.Frames(1);
    EXPECT_EQ(calls, (Calls{"spawn", "late.Awake", "late.OnEnable"}));
    calls.clear();
    game.Frames(1);
    EXPECT_EQ(calls, (Calls{"late.Start", "late.Update"}));
}

TEST_F(Lifecycle, StartRunsOnceEvenWhenReenabled) {
    GameObject* object = game.engine.CreateObject("o");
    Probe* probe = AddProbe(object, "p");
    game.Frames(1);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    calls.clear();
    game.Frames(1);
    EXPECT_EQ(calls, (Calls{"p.Update"}));
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsWhenEnabledLater) {
    GameObject* object = game.engine.CreateObject("o");
    Probe* probe = AddProbe(object, "p");
    probe->SetEnabled(false);
    game.Frames(1);
    calls.clear();
    probe->SetEnabled(true);
    game.Frames(1);
    EXPECT_EQ(calls, (Calls{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = game.engine.CreateObject("parent");
    GameObject* child = game.engine.CreateObject("child");
    child->SetParent(parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    game.Frames(1);
    Ref<GameObject> childRef = child;
    calls.clear();

    game.engine.Destroy(parent);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(child->IsMarkedForDestroy());
    game.Frames(1);
    EXPECT_EQ(calls, (Calls{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                            "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(game.engine.Find("child"), nullptr);
}

TEST_F(Lifecycle, ComponentsOfAnObjectAndObjectsRunInOrder) {
    GameObject* first = game.engine.CreateObject("first");
    GameObject* second = game.engine.CreateObject("second");
    AddProbe(second, "s1");
    AddProbe(first, "f1");
    AddProbe(first, "f2");
    AddProbe(second, "s2");
    calls.clear();
    game.Frames(1);
    // Starts in the order they were enabled, Updates in scene order then component order.
    EXPECT_EQ(calls, (Calls{"s1.Start", "f1.Start", "f2.Start", "s2.Start", "f1.Update",
                            "f2.Update", "s1.Update", "s2.Update"}));
}

// The frame loop passes by objects whose components all do nothing in Update; a component that
// updates, added after its object was found quiet, is still called from its first frame on.
TEST_F(Lifecycle, AComponentAddedToAQuietObjectIsUpdated) {
    GameObject* object = game.engine.CreateObject("o");
    object->AddComponent<Component>();
    game.Frames(2);
    AddProbe(object, "late");
    calls.clear();
    game.Frames(2);
    EXPECT_EQ(calls, (Calls{"late.Start", "late.Update", "late.Update"}));
}

// The objects the loop visits are listed again as objects come and go among quiet ones: the
// rest keep scene order, and what is freed is no longer visited.
TEST_F(Lifecycle, UpdatesKeepSceneOrderAsObjectsComeAndGoAmongQuietOnes) {
    GameObject* gone = game.engine.CreateObject("gone");
    AddProbe(gone, "g");
    game.engine.CreateObject("quiet")->AddComponent<Component>();
    AddProbe(game.engine.CreateObject("stays"), "s");
    game.Frames(2);
    game.engine.Destroy(gone);
    game.Frames(1);
    AddProbe(game.engine.CreateObject("late"), "l");
    calls.clear();
    game.Frames(2);
    EXPECT_EQ(calls, (Calls{"l.Start", "s.Update", "l.Update", "s.Update", "l.Update"}));
}

// Contacts, followers and the UI all order by this number, so it must stay the object's place
// in the scene once earlier objects are freed and new ones made.
TEST_F(Lifecycle, SceneOrderIsThePlaceInTheSceneAfterObjectsAreFreed) {
    GameObject* first = game.engine.CreateObject("first");
    GameObject* second = game.engine.CreateObject("second");
    GameObject* third = game.engine.CreateObject("third");
    EXPECT_EQ(first->sceneOrder(), 0);
    game.engine.Destroy(first);
    EXPECT_EQ(second->sceneOrder(), 1);  // marked objects keep their place until freed
    game.Frames(1);
    GameObject* fourth = game.engine.CreateObject("fourth");
    EXPECT_EQ(second->sceneOrder(), 0);
    EXPECT_EQ(third->sceneOrder(), 1);
    EXPECT_EQ(fourth->sceneOrder(), 2);
}

TEST_F(Lifecycle, ComponentLookupSearchesDepthFirstIncludingInactive) {
    GameObject* root = game.engine.CreateObject("root");
    GameObject* a = game.engine.CreateObject("a");
    GameObject* a1 = game.engine.CreateObject("a1");
    GameObject* b = game.engine.CreateObject("b");
    a->SetParent(root);
    a1->SetParent(a);
    b->SetParent(root);
    a->SetActive(false);
    Probe* deep = AddProbe(a1, "deep");
    AddProbe(b, "shallow");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), deep);
}

// The renderer and the UI keep what they found of the scene's make-up while the layout stays, so
// every change of that make-up must change it, and a frame that changes none must keep it.
TEST_F(Lifecycle, TheLayoutChangesWithTheSceneMakeUpOnly) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, GameObject&)> change;
        bool changes;
    };
    const Case cases[] = {
        {"an object made", [&](GameObject&, GameObject&) { game.engine.CreateObject("new"); },
         true},
        {"a component added", [](GameObject& a, GameObject&) { AddProbe(&a, "late"); }, true},
        {"moved under another parent", [](GameObject& a, GameObject& b) { b.SetParent(&a); }, true},
        {"an object freed", [&](GameObject& a, GameObject&) { game.engine.Destroy(&a); }, true},
        {"a scene loaded",
         [&](GameObject&, GameObject&) { ASSERT_EQ(game.LoadFixture("view/cameras.json"), ""); },
         true},
        {"moved, switched off and on",
         [](GameObject& a, GameObject&) {
             a.transform.localPosition.x += 1.0f;
             a.SetActive(false);
             a.SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        GameObject* a = game.engine.CreateObject("a");
        GameObject* b = game.engine.CreateObject("b");
        game.Frames(1);
        const std::uint64_t before = game.engine.layout();
        c.change(*a, *b);
        game.Frames(1);
        EXPECT_EQ(game.engine.layout() != before, c.changes) << c.what;
    }
    // A new game never starts from a layout the last one had, whatever the renderer kept.
    const std::uint64_t last = game.engine.layout();
    TestGame next;
    EXPECT_NE(next.engine.layout(), last);
}

}  // namespace
