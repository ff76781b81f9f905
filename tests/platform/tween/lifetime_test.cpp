/*
 * Checks what ends a tween before its time and what must not happen afterwards: destruction of its
 * object or owner, Kill, Clear and a scene load. The tests start tweens from scripts in chosen
 * frames, end them early, then play on past the frame in which they would have completed. They
 * read the outcome from counters, handles and the system's active count. Frames count from 0, so
 * Frames(n) on a new game plays frames 0 to n - 1.
 */
#include <cstdint>
#include <vector>

#include "TweenTest.h"
#include "platform/tween/TweenSystem.h"

namespace {

// Counts what its value tweens tell it; a call after it was freed is a use after free.
class Counter : public Component {
  public:
    // The number of updates and the frame of the last one tell different faults apart: a tween
    // that skipped frames from one that ran on too long.
    int updates = 0;
    std::int64_t lastUpdate = -1;
    bool completed = false;

    void Count(float) {
        ++updates;
        lastUpdate = Time::frameCount;
    }
};

class Lifetime : public TweenTest {
  protected:
    TweenSystem& tweens() { return game.engine.tweens(); }
};

TEST_F(Lifetime, TweenOfADestroyedObjectStopsWhenTheObjectIsFreed) {
    GameObject* target = Object("target");
    // The watcher sits on an object of its own, so it outlives the target and can still be read at
    // the end.
    auto* watcher = Object("watcher")->AddComponent<Counter>();
    At(0, [&] {
        Tweens::MoveLocalY(target, 1.0f, 1.0f)
            .OnUpdate([watcher](float value) { watcher->Count(value); })
            .OnComplete([watcher] { watcher->completed = true; });
        // An endless loop never finishes by itself. That the active count falls to 0 is therefore
        // due to the destruction, which the one-second move alone would not show after 90 frames.
        Tweens::Scale(target, glm::vec3(2.0f), 1.0f).Loops(-1, LoopType::Yoyo);
    });
    At(10, [&] { game.engine.Destroy(target); });
    game.Frames(90);
    // Marked in frame 10 and freed at its end: that frame's update still ran.
    EXPECT_EQ(watcher->lastUpdate, 10);
    EXPECT_FALSE(watcher->completed);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Lifetime, ValueTweenOfADestroyedOwnerStopsWithoutCallingIt) {
    GameObject* holder = Object("holder");
    auto* owner = holder->AddComponent<Counter>();
    auto* other = Object("other")->AddComponent<Counter>();
    At(0, [&] {
        Tweens::Value(owner, 0.0f, 1.0f, 1.0f)
            .OnUpdate([owner](float value) { owner->Count(value); })
            .OnComplete([owner] { owner->completed = true; });
        // Started after the owner's tween and must not suffer from its removal: 0.5 s is 30
        // frames, and frames 0 to 30 make 31 updates.
        Tweens::Value(other, 0.0f, 1.0f, 0.5f).OnUpdate([other](float value) {
            other->Count(value);
        });
    });
    At(5, [&] { game.engine.Destroy(holder); });
    game.Frames(90);  // a call into the freed owner would be reported by the sanitizer
    EXPECT_EQ(other->updates, 31);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Lifetime, TweenKeepsRunningWhileItsObjectIsInactive) {
    GameObject* sign = Object("sign");
    sign->SetActive(false);
    bool completed = false;
    At(0,
       [&] { Tweens::Scale(sign, glm::vec3(0.9f), 0.8f).OnComplete([&] { completed = true; }); });
    // 0.8 s is 48 frames, so the tween completes in frame 48, the forty-ninth played.
    game.Frames(49);
    EXPECT_TRUE(completed);
    EXPECT_EQ(sign->transform.localScale, glm::vec3(0.9f));
}

TEST_F(Lifetime, KillStopsTheTweensOfAnObjectOrAnOwnerWithoutCompletingThem) {
    GameObject* object = Object("object");
    auto* owner = object->AddComponent<Counter>();
    GameObject* bystander = Object("bystander");
    // Shared by all three tweens, so a completion of a killed one would show up as a count above
    // 1.
    int completions = 0;
    TweenHandle move;
    TweenHandle value;
    At(0, [&] {
        move = Tweens::MoveLocalX(object, 1.0f, 0.5f).OnComplete([&] { ++completions; });
        value = Tweens::Value(owner, 0.0f, 1.0f, 0.5f).OnComplete([&] { ++completions; });
        Tweens::MoveLocalX(bystander, 1.0f, 0.5f).OnComplete([&] { ++completions; });
    });
    // Kill with the object ends the move on it but leaves the value tween, although that one's
    // owner is a component of this same object.
    At(10, [&] { Tweens::Kill(object); });
    game.Frames(11);
    const float stoppedAt = object->transform.localPosition.x;
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(value.IsActive());  // a value lives with its owner, not with the object
    At(20, [&] { Tweens::Kill(owner); });
    // Plays through frame 50. Left alone, all three tweens would have completed in frame 30.
    game.Frames(40);
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(completions, 1);  // the bystander's
    EXPECT_EQ(object->transform.localPosition.x, stoppedAt);
    EXPECT_EQ(bystander->transform.localPosition.x, 1.0f);
}

TEST_F(Lifetime, TweenKilledFromItsOwnLastUpdateDoesNotComplete) {
    GameObject* object = Object();
    bool completed = false;
    At(0, [&] {
        Tweens::MoveLocalY(object, 1.0f, 0.1f)
            .OnUpdate([&](float progress) {
                // The last update passes exactly 1, so the comparison needs no tolerance. The kill
                // lands between that update and the completion that would follow it.
                if (progress == 1.0f) Tweens::Kill(object);
            })
            .OnComplete([&] { completed = true; });
    });
    game.Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Lifetime, ClearDropsEveryTweenEvenFromInsideACallback) {
    GameObject* object = Object();
    std::vector<int> updates(3, 0);
    At(0, [&] {
        Tweens::MoveLocalY(object, 1.0f, 1.0f).OnUpdate([&](float) {
            // Clear runs here while the system is in the middle of its pass over the tweens, in
            // the fifth update, frame 4.
            if (++updates[0] == 5) tweens().Clear();
        });
        Tweens::MoveLocalX(object, 1.0f, 1.0f).OnUpdate([&](float) { ++updates[1]; });
    });
    // Shorter than the tweens' 60 frames, so neither can have ended by itself.
    game.Frames(20);
    // The second tween did not get the frame of the Clear, which ran before it in that pass.
    EXPECT_EQ(updates[0], 5);
    EXPECT_EQ(updates[1], 4);
    EXPECT_EQ(tweens().ActiveCount(), 0u);

    // And from outside a pass: what was made is gone at once, callbacks and all.
    TweenHandle late =
        Tweens::MoveLocalX(object, 2.0f, 1.0f).OnUpdate([&](float) { ++updates[2]; });
    tweens().Clear();
    EXPECT_FALSE(late.IsActive());
    game.Frames(5);
    EXPECT_EQ(updates[2], 0);
}

TEST_F(Lifetime, SceneLoadEndsTheTweensOfTheOldScene) {
    GameObject* object = Object();
    bool completed = false;
    TweenHandle handle;
    At(0, [&] {
        handle = Tweens::MoveLocalY(object, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    });
    game.Frames(10);
    ASSERT_EQ(game.LoadFixture("tween/empty.json"), "");
    EXPECT_FALSE(handle.IsActive());
    // Goes well past frame 60, where the move would have completed had it survived the load.
    game.Frames(80);
    EXPECT_FALSE(completed);
}

TEST_F(Lifetime, SlotsOfEndedTweensAreReusedWithoutWakingOldHandles) {
    GameObject* object = Object();
    TweenHandle first;
    At(0, [&] { first = Tweens::MoveLocalY(object, 1.0f, 0.1f); });
    game.Frames(10);
    ASSERT_FALSE(first.IsActive());
    // Made after the first tween has ended, so it may take over that tween's slot; the old handle
    // must not come to life with it.
    TweenHandle second = Tweens::MoveLocalY(object, 5.0f, 0.1f);
    EXPECT_FALSE(first.IsActive());
    // Two traps in one line: a delay that got through would keep the second tween from ending
    // within ten frames, and a callback that got through would fail the test.
    first.Delay(100.0f).OnComplete([] { FAIL() << "a stale handle reached a new tween"; });
    game.Frames(10);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(object->transform.localPosition.y, 5.0f);
}

TEST(TweenStart, NoObjectOrOwnerGivesAnInactiveHandleAndALogLine) {
    TestGame game;
    // The chained Delay is part of the check: setters must accept an inactive handle and leave it
    // inactive.
    TweenHandle handle = Tweens::MoveLocalY(nullptr, 1.0f, 1.0f).Delay(1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(game.log.Contains("tween not started: it has no object"));
    EXPECT_EQ(game.engine.tweens().ActiveCount(), 0u);
}

}  // namespace
