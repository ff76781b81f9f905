/*
 * Tests the characters that ride, walk and fall around the race: NPC riders, the spawner that adds
 * walkers, the component that removes what it touches, the self-destroying smoke copy and the
 * ragdoll. Contacts are handed straight to OnTriggerEnter, while timed behaviour is stepped
 * through the game a frame at a time and measured with Time::time. The spawner cases share a
 * fixture that loads a scene and then compares each new copy with what the spawner says it drew.
 * Objects that may be destroyed during a case are watched through Ref, since a raw pointer could
 * not tell that they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Time.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "platform/view/FemaleCharacter.h"
#include "platform/view/MaleCharacter.h"
#include "rivals/AutoDestruirse.h"
#include "rivals/DESTROYER.h"
#include "rivals/NPC.h"
#include "rivals/RagDoll.h"
#include "rivals/SPAWNER.h"
#include "support/TestGame.h"
#include "support/Touchable.h"

namespace {

constexpr double kFrame = TestGame::kFrame;

class Crowd : public ::testing::Test {
  protected:
    Collider& Toucher(int layer) { return Touchable(game.engine, layer, {}, {50.0f, 0.0f, 0.0f}); }
    // The active state is set before the components are added, so a rider made with false gets
    // them while inactive. NPC goes on last, when the Animator and PathFollower it is checked
    // against are already there.
    GameObject* Rider(bool active = true) {
        GameObject* object = game.engine.CreateObject("npc");
        object->SetActive(active);
        object->AddComponent<Animator>();
        object->AddComponent<PathFollower>();
        object->AddComponent<NPC>();
        return object;
    }
    // Finds characters by name among the live objects, in engine order. Callers take back() as the
    // newest one, which holds as long as new objects are appended. The pointers are raw, so fetch
    // a fresh list after running frames.
    std::vector<GameObject*> Spawned() const {
        std::vector<GameObject*> found;
        for (const auto& object : game.engine.objects()) {
            if (object->name == "Mujer" || object->name == "Hombre") found.push_back(object.get());
        }
        return found;
    }
    TestGame game{TestGame::Fixture("rivals/root")};
};

TEST_F(Crowd, AnNpcRidesSeatedOnceEnabledAndOnePlacedDisabledWaits) {
    GameObject* riding = Rider();
    EXPECT_TRUE(riding->GetComponent<PathFollower>()->follow);
    EXPECT_TRUE(riding->GetComponent<Animator>()->GetBool("Sentarse"));

    GameObject* waiting = Rider(false);
    EXPECT_FALSE(waiting->GetComponent<PathFollower>()->follow);
    EXPECT_FALSE(waiting->GetComponent<Animator>()->GetBool("Sentarse"));
    waiting->SetActive(true);
    EXPECT_TRUE(waiting->GetComponent<PathFollower>()->follow);
    EXPECT_TRUE(waiting->GetComponent<Animator>()->GetBool("Sentarse"));
}

// The layers are touched in the order listed, and the three flags are the state expected after the
// last of them.
struct Contacts {
    std::vector<int> layers;
    bool caer;
    bool rodar;
    bool active;
};

class NpcContacts : public Crowd, public ::testing::WithParamInterface<Contacts> {};

TEST_P(NpcContacts, ReactByLayerAndKeepRiding) {
    GameObject* npc = Rider();
    for (int layer : GetParam().layers)
        npc->GetComponent<NPC>()->OnTriggerEnter(Toucher(layer));
    // No frame runs between the contacts and these checks, so the reactions have to be immediate.
    const Animator& anim = *npc->GetComponent<Animator>();
    EXPECT_EQ(anim.GetBool("Caer"), GetParam().caer);
    EXPECT_EQ(anim.GetBool("Rodar"), GetParam().rodar);
    EXPECT_EQ(npc->activeSelf(), GetParam().active);
    EXPECT_TRUE(npc->GetComponent<PathFollower>()->follow);
}

// Layer 10 sets Caer and layer 14 sets Rodar, and touching both leaves both set. Layer 11
// deactivates the rider without either flag, and the layers in the last row change nothing.
INSTANTIATE_TEST_SUITE_P(ByLayer, NpcContacts,
                         ::testing::Values(Contacts{{10}, true, false, true},
                                           Contacts{{14}, false, true, true},
                                           Contacts{{10, 14}, true, true, true},
                                           Contacts{{11}, false, false, false},
                                           Contacts{{0, 3, 12, 13, 20}, false, false, true}));

class Spawner : public Crowd {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the pointers below are not
        // used when the scene fails to load.
        ASSERT_EQ(game.LoadFixture("rivals/crowd.json"), "");
        object = game.engine.Find("Spawner");
        spawner = object->GetComponent<SPAWNER>();
    }
    // Checks the copy made by the last spawn against the entry the spawner drew.
    void ExpectDressed(GameObject* copy) const {
        // Coins up to 3 mean a woman and higher ones a man: coin 3 expects Mujer, coin 4 expects
        // Hombre. The coin is overwritten by the next draw, so call this before another spawn.
        const bool woman = spawner->coin <= 3;
        EXPECT_EQ(copy->name, woman ? "Mujer" : "Hombre") << spawner->coin;
        // The cast gives both branches the common CharacterFigure type. A missing component stays
        // null through it and is caught by the check below, which leaves this helper but not the
        // calling test.
        const CharacterFigure* figure =
            woman ? static_cast<CharacterFigure*>(copy->GetComponent<FemaleCharacter>())
                  : copy->GetComponent<MaleCharacter>();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->walking());
        EXPECT_TRUE(copy->GetComponent<Animator>()->GetBool(woman ? SPAWNER::kCaminarMujer
                                                                  : SPAWNER::kCaminarHombre));
    }
    GameObject* object = nullptr;
    SPAWNER* spawner = nullptr;
};

TEST_F(Spawner, ACrowdThatIsNeverCleanedUpKeepsOnlyItsNewestCharacters) {
    // Set before the first frame, so the limit already holds for the first spawn.
    spawner->maximoDeCopias = 5;
    game.Frames(2);
    // The first character is held by a Ref, which turns false once the object is destroyed.
    const Ref<GameObject> first(Spawned().front());
    while (spawner->copiasVivas() < 5)
        game.Frames(1);
    // At 60 frames per second this is 20 seconds. Spawns are at most about 3 seconds apart, so at
    // least six more arrive, enough to push the first one out of a limit of five.
    for (int i = 0; i < 20 * 60; ++i) {
        game.Frames(1);
        ASSERT_LE(Spawned().size(), 5u);
    }
    EXPECT_FALSE(first);
    EXPECT_EQ(spawner->copiasVivas(), 5);
}

TEST_F(Spawner, SpawnsOnItsSecondFrameThenEveryOneToThreeSeconds) {
    game.Frames(1);
    EXPECT_TRUE(Spawned().empty());
    game.Frames(1);
    ASSERT_EQ(Spawned().size(), 1u);
    ExpectDressed(Spawned().back());

    std::set<int> gaps;
    std::set<int> coins;
    // The first spawn came in the frame just run, so its time starts the first measured gap.
    double last = Time::time;
    // The count is of live characters, so this relies on none being removed before 40 exist. The
    // 39 spawns measured here have to show all three gaps and all eight coins.
    while (Spawned().size() < 40) {
        const std::size_t before = Spawned().size();
        game.Frames(1);
        if (Spawned().size() == before) continue;
        ASSERT_EQ(Spawned().size(), before + 1);
        ExpectDressed(Spawned().back());
        coins.insert(spawner->coin);
        // The counter passes the drawn whole seconds one frame after reaching them.
        const double gap = Time::time - last;
        // Taking one frame off leaves the drawn seconds: a gap of 2.0167 gives 2.0 and rounds to
        // 2. The check below then holds the gap to exactly that draw plus one frame.
        const int seconds = static_cast<int>(std::lround(gap - kFrame));
        EXPECT_NEAR(gap, seconds + kFrame, 1e-6);
        gaps.insert(seconds);
        last = Time::time;
    }
    EXPECT_EQ(gaps, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(coins.size(), 8u);
}

TEST_F(Spawner, WithoutDeviationEveryCharacterFacesTheSpawnersWayAndOnlyItsSideVaries) {
    std::set<float> sides;
    while (Spawned().size() < 12) {
        const std::size_t before = Spawned().size();
        game.Frames(1);
        if (Spawned().size() == before) continue;
        GameObject* copy = Spawned().back();
        // Projecting the offset onto the spawner's own axes keeps the check valid however the
        // spawner is turned. Only the sideways part may differ from zero, by up to 1 either way.
        const glm::vec3 offset = copy->transform.position() - object->transform.position();
        const float side = glm::dot(offset, object->transform.right());
        EXPECT_LE(std::abs(side), 1.0f);
        EXPECT_NEAR(glm::dot(offset, object->transform.up()), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(offset, object->transform.forward()), 0.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, so equal facing gives a dot product
        // of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(copy->transform.rotation(), object->transform.rotation())),
                    1.0f, 1e-5f);
        sides.insert(side);
    }
    // Twelve draws must give more than six different offsets, which a constant or a simple left
    // and right choice would not.
    EXPECT_GT(sides.size(), 6u);
}

TEST_F(Spawner, TurnsEachCharacterByUpToItsDeviationAboutTheVertical) {
    spawner->deviation = 30.0f;
    const float base = object->transform.eulerAngles().y;
    std::set<int> turns;
    while (Spawned().size() < 12) {
        const std::size_t before = Spawned().size();
        game.Frames(1);
        if (Spawned().size() == before) continue;
        const glm::vec3 euler = Spawned().back()->transform.eulerAngles();
        float turn = euler.y - base;
        // Brings the difference into -180 to 180 so that crossing zero does not look like a large
        // turn. With a base of 350 and a character at 10, the raw -340 becomes 20.
        if (turn > 180.0f) turn -= 360.0f;
        if (turn < -180.0f) turn += 360.0f;
        EXPECT_LE(std::abs(turn), 30.0f + 1e-3f);
        // The sine is near zero for 0, 180 and 360 alike, so it accepts the different Euler forms
        // an upright rotation can be read back as.
        EXPECT_NEAR(std::sin(glm::radians(euler.x)), 0.0f, 1e-4f);
        EXPECT_NEAR(std::sin(glm::radians(euler.z)), 0.0f, 1e-4f);
        // Whole degrees are counted, so tiny float differences do not pass for separate turns.
        turns.insert(static_cast<int>(std::lround(turn)));
    }
    EXPECT_GT(turns.size(), 6u);
}

TEST_F(Spawner, ALongFrameStillSpawnsOneCharacter) {
    game.Frames(2);
    game.engine.Tick(4.0);  // the counter passes any draw; the spawn comes in the next frame
    // Each 4 second tick is longer than the longest draw of 3 seconds, so one spawn is due per
    // tick and the time left over must not add a second.
    for (int i = 0; i < 5; ++i) {
        const std::size_t before = Spawned().size();
        game.engine.Tick(4.0);
        EXPECT_EQ(Spawned().size(), before + 1);
    }
}

// The message is only a part of the expected error, so the rest of its wording may change.
struct Broken {
    const char* file;
    const char* message;
};

class BrokenCrowd : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenCrowd, IsRefusedWithAMessage) {
    TestGame game(TestGame::Fixture("rivals/root"));
    const std::string error = game.LoadFixture(std::string("rivals/broken/") + GetParam().file);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Spawner, BrokenCrowd,
                         ::testing::Values(Broken{"seven_characters.json", "needs at least 8"},
                                           Broken{"negative_deviation.json",
                                                  "must not be negative"}));

TEST_F(Crowd, ADestroyerRemovesWhateverEntersWithItsChildren) {
    auto* destroyer = game.engine.CreateObject("destroyer")->AddComponent<DESTROYER>();
    std::vector<Ref<GameObject>> gone;
    for (int layer : {12, 0, 20}) {
        Collider& collider = Toucher(layer);
        GameObject* child = game.engine.CreateObject("child");
        // The child is attached before the contact, so it has to go together with its parent.
        child->SetParent(&collider.gameObject());
        gone.push_back(&collider.gameObject());
        gone.push_back(child);
        destroyer->OnTriggerEnter(collider);
    }
    // Removal is checked after a frame, so it need not happen inside OnTriggerEnter.
    game.Frames(1);
    for (const Ref<GameObject>& object : gone)
        EXPECT_FALSE(object);
    EXPECT_NE(game.engine.Find("destroyer"), nullptr);
}

TEST_F(Crowd, ACopyOfASelfDestroyingTemplateRemovesItselfTwoSecondsAfterItStarts) {
    std::string error;
    TemplateRef humo = game.engine.templates().Load("Humo", error);
    ASSERT_NE(humo, nullptr) << error;
    // Moves the clock on before the copy exists. A copy that counted its two seconds from time
    // zero would then vanish too early and fail the lower bound.
    game.Frames(3);
    Ref<GameObject> copy = game.engine.Instantiate(humo, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    game.Frames(1);  // its Start
    const double started = Time::time;
    // The 5 second limit ends the loop if the copy never goes, and the upper bound below then
    // fails.
    while (copy && Time::time < started + 5.0)
        game.Frames(1);
    EXPECT_GE(Time::time - started, 2.0 - 1e-6);
    // Removal must come in the first frame at or after two seconds, with a small allowance for
    // rounding in the summed time.
    EXPECT_LT(Time::time - started, 2.0 + kFrame - 1e-6);
}

TEST_F(Crowd, ARagDollGoesLimpAfterItsDrawnTime) {
    std::set<float> times;
    for (int i = 0; i < 4; ++i) {
        GameObject* body = game.engine.CreateObject("body");
        auto* anim = body->AddComponent<Animator>();
        auto* rag = body->AddComponent<RagDoll>();
        game.Frames(1);  // draws its time
        EXPECT_GE(rag->time, 1.0f);
        EXPECT_LE(rag->time, 4.0f);
        times.insert(rag->time);
        const double started = Time::time;
        // Checks two frames before the drawn time and one frame after it, which leaves room for
        // the time falling between frames.
        game.RunUntil(started + rag->time - 2 * kFrame);
        EXPECT_TRUE(anim->enabled());
        game.RunUntil(started + rag->time + kFrame);
        EXPECT_FALSE(anim->enabled());
    }
    EXPECT_EQ(times.size(), 4u);
}

}  // namespace
