#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameEvent.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

std::vector<std::string> heard;

// A listener that follows the rule of the game: it listens when enabled, and the listening
// ends by itself when it is disabled.
class Listener : public Component {
  public:
    static inline GameEvent<> ping{"Listener.ping"};
    static inline GameEvent<int> value{"Listener.value"};

    std::string id;
    Listener* toRemove = nullptr;
    Listener* toAdd = nullptr;
    bool disableSelf = false;
    bool pingOnDestroy = false;

    void OnEnable() override {
        Listen(ping, &Listener::OnPing);
        Listen(value, &Listener::OnValue);
    }
    void OnPing() {
        heard.push_back(id);
        if (disableSelf) SetEnabled(false);
        if (toRemove != nullptr) toRemove->SetEnabled(false);
        if (toAdd != nullptr) toAdd->SetEnabled(true);
    }
    void OnValue(int v) { heard.push_back(id + "=" + std::to_string(v)); }
    void OnDestroy() override {
        if (pingOnDestroy) ping.Raise();
    }
};

class Events : public ::testing::Test {
  protected:
    void SetUp() override { heard.clear(); }
    Listener* Add(const std::string& id, bool enabled = true) {
        auto listener = std::make_unique<Listener>();
        listener->id = id;
        listener->SetEnabled(enabled);
        return static_cast<Listener*>(
            game.engine.CreateObject(id)->AddComponent(std::move(listener)));
    }
    TestGame game;
};

using Heard = std::vector<std::string>;

TEST_F(Events, ListenersRunInSubscriptionOrderWithTheSamePayload) {
    Listener* b = Add("b");
    Add("a");
    b->SetEnabled(false);
    b->SetEnabled(true);  // now last
    Listener::value.Raise(7);
    EXPECT_EQ(heard, (Heard{"a=7", "b=7"}));
}

TEST_F(Events, ARaiseWalksTheListAsItWasWhenItBegan) {
    Listener* first = Add("first");
    Listener* second = Add("second");
    Listener* late = Add("late", false);
    first->toRemove = second;
    first->toAdd = late;
    Listener::ping.Raise();
    EXPECT_EQ(heard, (Heard{"first", "second"}));  // removed one still called, added one not
    heard.clear();
    Listener::ping.Raise();
    EXPECT_EQ(heard, (Heard{"first", "late"}));
}

TEST_F(Events, AListenerThatDisablesItselfLetsTheOthersRun) {
    Add("a")->disableSelf = true;
    Add("b");
    Listener::ping.Raise();
    Listener::ping.Raise();
    EXPECT_EQ(heard, (Heard{"a", "b", "b"}));
}

TEST_F(Events, DisableAndEnableAgainGivesOneCallPerRaise) {
    Listener* a = Add("a");
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    Listener::ping.Raise();
    EXPECT_EQ(heard, (Heard{"a"}));
}

TEST_F(Events, ARaiseWithNoListenerDoesNothingAndUnsubscribingAnAbsentOneIsHarmless) {
    Listener::ping.Raise();
    Listener* a = Add("a", false);
    Listener::ping.Unsubscribe(a, &Listener::OnPing);
    EXPECT_EQ(Listener::ping.ListenerCount(), 0u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Events, ANewEngineStartsWithNoListeners) {
    Add("a");
    ASSERT_EQ(Listener::ping.ListenerCount(), 1u);
    {
        TestGame fresh;
        EXPECT_EQ(Listener::ping.ListenerCount(), 0u);
    }
}

// Every way a listener stops being enabled, or stops being, ends its listening with no call of
// its own, and a raise after it reaches only the others.
struct Ending {
    const char* name;
    void (*end)(TestGame& game, Listener& listener);
};

class ListeningEnds : public Events, public ::testing::WithParamInterface<Ending> {};

TEST_P(ListeningEnds, NoRaiseReachesTheListenerAfterwards) {
    GameObject* parent = game.engine.CreateObject("parent");
    Listener* gone = Add("gone");
    gone->gameObject().SetParent(parent);
    Add("stays");
    GetParam().end(game, *gone);
    Listener::ping.Raise();
    Listener::value.Raise(3);
    EXPECT_EQ(heard, (Heard{"stays", "stays=3"}));
    EXPECT_EQ(Listener::ping.ListenerCount(), 1u);
    EXPECT_EQ(Listener::value.ListenerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ListeningEnds,
    ::testing::Values(
        Ending{"ComponentDisabled", [](TestGame&, Listener& l) { l.SetEnabled(false); }},
        Ending{"ObjectDeactivated",
               [](TestGame&, Listener& l) { l.gameObject().SetActive(false); }},
        Ending{"ParentDeactivated",
               [](TestGame&, Listener& l) { l.gameObject().parent()->SetActive(false); }},
        Ending{"ObjectDestroyed",
               [](TestGame& game, Listener& l) {
                   game.engine.Destroy(&l.gameObject());
                   game.Frames(1);
               }},
        Ending{"ParentDestroyed",
               [](TestGame& game, Listener& l) {
                   game.engine.Destroy(l.gameObject().parent());
                   game.Frames(1);
               }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Freeing disables everything that goes before any destroy hook runs, so a hook that raises
// reaches none of the objects freed with it.
TEST_F(Events, ADestroyHookReachesNoListenerFreedInTheSameFrame) {
    Listener* a = Add("a");
    Listener* b = Add("b");
    Add("stays");
    b->pingOnDestroy = true;
    game.engine.Destroy(&a->gameObject());
    game.engine.Destroy(&b->gameObject());
    game.Frames(1);
    EXPECT_EQ(heard, (Heard{"stays"}));
}

#ifndef NDEBUG
// A component that forgets to unsubscribe would be called through freed memory by the next
// raise; freeing it stops the program at once, naming the event.
class Forgetful : public Component {
  public:
    void OnEnable() override { Listener::ping.Subscribe(this, &Forgetful::OnPing); }
    void OnPing() {}
};

TEST(EventsDeathTest, AFreedComponentStillSubscribedIsCaughtLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestGame game;
            GameObject* object = game.engine.CreateObject("forgetful");
            object->AddComponent<Forgetful>();
            game.engine.Destroy(object);
            game.Frames(1);
        },
        "still subscribed to Listener.ping");
}
#endif

}  // namespace
