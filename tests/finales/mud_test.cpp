/*
 * Drops a runner or a rival into the mud pit by calling its trigger handler, then steps game time
 * and checks what the finale has done at each moment. Enter returns the time of the contact, and
 * the expectations are offsets from it, often one frame before a deadline and again right on it.
 * EventLog keeps the events in the order they were raised, while the static count NivelesPasados
 * lives on when a level is loaded again. The last two tests cover the dancers' poses and fixtures
 * that must not load.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ValoresEstaticos.h"
#include "finales/Bailarines.h"
#include "finales/poses.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "platform/view/Animator.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/VirtualCamera.h"
#include "support/EventLog.h"
#include "support/TestGame.h"

namespace {

class MudPit : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(game.LoadFixture("finales/mud.json"), "");
        game.Frames(2);
        // The component belongs to the level just loaded, so a test that calls SetUp again depends
        // on this lookup being repeated.
        pit = game.engine.Find("Barro")->GetComponent<Bailarines>();
    }

    GameObject* Find(const std::string& name) { return game.engine.Find(name); }
    Collider& ColliderOf(const std::string& name) { return *Find(name)->GetComponent<Collider>(); }
    // The runner lands in the pit now; returns the contact's game time.
    double Enter(const std::string& who = "Runner") {
        pit->OnTriggerEnter(ColliderOf(who));
        return Time::time;
    }
    int Confetti() const {
        int count = 0;
        for (const auto& object : game.engine.objects()) {
            // Searching back from position 0 can only match at the start of the name, so copies
            // with something added to their name count too.
            if (object->name.rfind("ConfettiShowerRainbow", 0) == 0) ++count;
        }
        return count;
    }
    bool PoseShown() { return Find("PoseCanvas")->GetComponent<Canvas>()->enabled(); }
    bool FullShown() { return Find("PoseFull")->GetComponent<Image>()->enabled(); }

    TestGame game;
    EventLog events;
    Bailarines* pit = nullptr;
};

TEST_F(MudPit, ARivalOnlyWritesTheLogLine) {
    const double c = Enter("Rival");
    // Three seconds is past both the ending at one second and the unlock at two, so anything a
    // rival had set off would show by now.
    game.RunUntil(c + 3.0);
    EXPECT_EQ(game.log.Count("Hubo colision piscina"), 1);
    EXPECT_EQ(ValoresEstaticos::NivelesPasados, 0);
    EXPECT_EQ(Confetti(), 0);
    EXPECT_TRUE(events.raised().empty());
    for (const char* name : {"Salpicadura", "Geyser", "Npc", "Novia"}) {
        EXPECT_FALSE(Find(name)->activeInHierarchy()) << name;
    }
    EXPECT_FALSE(PoseShown());
    EXPECT_EQ(game.engine.cameras().live(), Find("CamaraFinal")->GetComponent<VirtualCamera>());
}

TEST_F(MudPit, TheRunnerStartsTheEruptionAtOnceAndTheEndingOneSecondLater) {
    const double c = Enter();
    EXPECT_EQ(game.log.Count("Hubo colision piscina"), 1);
    EXPECT_EQ(ValoresEstaticos::NivelesPasados, 1);
    EXPECT_TRUE(Find("Salpicadura")->activeInHierarchy());
    EXPECT_TRUE(Find("Geyser")->activeInHierarchy());
    ASSERT_EQ(Confetti(), 1);
    // The count asserted above guarantees that this loop meets one confetti object, so the
    // position check cannot pass by finding none.
    for (const auto& object : game.engine.objects()) {
        if (object->name.rfind("ConfettiShowerRainbow", 0) != 0) continue;
        EXPECT_EQ(object->transform.position(), glm::vec3(0.0f, 4.0f, -50.0f));
    }
    game.Frames(1);
    EXPECT_TRUE(Find("Geyser")->GetComponent<ParticleSystem>()->isPlaying());

    // One frame short of the deadline nothing has been raised, and on the deadline all of it has,
    // which pins the delay to a single frame.
    game.RunUntil(c + 1.0 - TestGame::kFrame);
    EXPECT_TRUE(events.raised().empty());
    EXPECT_FALSE(Find("Npc")->activeInHierarchy());
    game.RunUntil(c + 1.0);
    EXPECT_EQ(events.raised(),
              (std::vector<std::string>{"Bailarines.porcentaje 20", "Bailarines.terminoNivel"}));
    EXPECT_TRUE(PoseShown());
    // The geyser stops playing but its object stays active; the two are checked apart because
    // switching the object off would satisfy the first check alone.
    EXPECT_FALSE(Find("Geyser")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(Find("Geyser")->activeInHierarchy());
    EXPECT_TRUE(Find("Npc")->activeInHierarchy());
    EXPECT_TRUE(Find("Novia")->activeInHierarchy());
    EXPECT_EQ(game.engine.cameras().live(), Find("CamaraBarro")->GetComponent<VirtualCamera>());

    // Half a second after the dancers appear, with one frame to spare, both stand at their final
    // height.
    game.RunUntil(c + 1.5 + TestGame::kFrame);
    EXPECT_FLOAT_EQ(Find("Npc")->transform.localPosition.y, 0.086f);
    EXPECT_FLOAT_EQ(Find("Novia")->transform.localPosition.y, 0.086f);
    EXPECT_FLOAT_EQ(Find("Novia")->transform.localPosition.x, 1.0f);
    // This is the first finale, with a count of 1, so the time of the unlock passes without one.
    game.RunUntil(c + 4.0);
    EXPECT_EQ(events.Count("Bailarines.DesbloqueoPose"), 0);
    EXPECT_FALSE(FullShown());
}

TEST_F(MudPit, EveryFifthPitOfARunThenEveryFourthShowsTheUnlockTwoSecondsAfterTheContact) {
    struct Row {
        int finale;
        int countAfterContact;
        bool unlock;
        int countAfterStop;
    };
    // The contact adds one to the count, and a count of 5 brings the unlock. One second later the
    // count goes back to 1, not 0, so the next round runs 2, 3, 4, 5 and takes only four pits:
    // finales 5 and 9 unlock.
    const Row rows[] = {{1, 1, false, 1}, {2, 2, false, 2}, {3, 3, false, 3},
                        {4, 4, false, 4}, {5, 5, true, 1},  {6, 2, false, 2},
                        {7, 3, false, 3}, {8, 4, false, 4}, {9, 5, true, 1}};
    for (const Row& row : rows) {
        // One pit finale per level: each row is a level of its own in the same run.
        if (row.finale > 1) SetUp();
        // The event log runs on through all the rows, so each row compares with the count before
        // its own contact.
        const int before = events.Count("Bailarines.DesbloqueoPose");
        const double c = Enter();
        EXPECT_EQ(ValoresEstaticos::NivelesPasados, row.countAfterContact) << row.finale;
        game.RunUntil(c + 1.0);
        EXPECT_EQ(ValoresEstaticos::NivelesPasados, row.countAfterStop) << row.finale;
        game.RunUntil(c + 2.0 - TestGame::kFrame);
        EXPECT_EQ(events.Count("Bailarines.DesbloqueoPose"), before) << row.finale;
        game.RunUntil(c + 2.0);
        EXPECT_EQ(events.Count("Bailarines.DesbloqueoPose"), before + (row.unlock ? 1 : 0))
            << row.finale;
        EXPECT_EQ(FullShown(), row.unlock) << row.finale;
        // Lets this finale get past its unlock before the next row loads the level again.
        game.RunUntil(c + 3.0);
    }
    // The -100 comes only with the two unlocks, the 20 with each of the nine finales.
    EXPECT_EQ(events.Count("Bailarines.porcentaje -100"), 2);
    EXPECT_EQ(events.Count("Bailarines.porcentaje 20"), 9);
}

TEST_F(MudPit, TheRunnerFallingInAgainInTheSameLevelCountsNoSecondFinale) {
    const double c = Enter();
    game.RunUntil(c + 1.5);
    // The second contact comes half a second after the ending. It writes its log line again but
    // adds no count, event or confetti.
    const double again = Enter();
    game.RunUntil(again + 3.0);
    EXPECT_EQ(game.log.Count("Hubo colision piscina"), 2);
    EXPECT_EQ(ValoresEstaticos::NivelesPasados, 1);
    EXPECT_EQ(events.Count("Bailarines.terminoNivel"), 1);
    EXPECT_EQ(Confetti(), 1);
}

TEST_F(MudPit, WithoutConfettiTheSequenceStillRuns) {
    // Taken away before the contact, which is when the confetti is made; a log line then takes its
    // place and the rest goes on.
    GameManager::Instancia()->templateConfetti = nullptr;
    const double c = Enter();
    EXPECT_EQ(Confetti(), 0);
    EXPECT_EQ(game.log.Count("sin confetti"), 1);
    game.RunUntil(c + 1.0);
    EXPECT_TRUE(PoseShown());
}

TEST_F(MudPit, TheBoundSliderAnnouncesTheUnlockAfterItsDelay) {
    const double start = Time::time;
    // Called directly, without a contact: the unlock follows after the given half second instead
    // of the usual delay, and no finale is counted.
    pit->BajarSlider(0.5f);
    game.RunUntil(start + 0.5 - TestGame::kFrame);
    EXPECT_FALSE(FullShown());
    game.RunUntil(start + 0.5);
    EXPECT_EQ(events.raised(), (std::vector<std::string>{"Bailarines.porcentaje -100",
                                                         "Bailarines.DesbloqueoPose"}));
    EXPECT_TRUE(FullShown());
    EXPECT_EQ(ValoresEstaticos::NivelesPasados, 0);
}

TEST(Dancer, AFixedPoseStaysAndAnyOtherIsDrawnBelowTheLast) {
    struct Case {
        int authored;
        bool kept;
    };
    // Poses 1 to 12 are kept as authored. Anything outside that range is replaced by a draw from 1
    // to 11, so 12 appears only where it was authored.
    const Case cases[] = {{7, true}, {1, true}, {12, true}, {0, false}, {-3, false}, {13, false}};
    for (const Case& c : cases) {
        TestGame game;
        // A fixed seed makes the 40 draws the same on every run, so the check on their variety
        // cannot fail now and then.
        Random::InitState(3);
        std::set<int> drawn;
        for (int i = 0; i < 40; ++i) {
            GameObject* dancer = game.engine.CreateObject("Bailarin");
            Animator* animator = dancer->AddComponent<Animator>();
            dancer->AddComponent<poses>()->pose = c.authored;
            game.Frames(1);
            const int pose = animator->GetInteger("pose");
            // The component writes the pose it settled on back to its own field, which must agree
            // with what the animator was given.
            EXPECT_EQ(dancer->GetComponent<poses>()->pose, pose);
            if (c.kept) {
                EXPECT_EQ(pose, c.authored);
            } else {
                EXPECT_GE(pose, 1) << c.authored;
                EXPECT_LE(pose, 11) << c.authored;
            }
            drawn.insert(pose);
        }
        if (!c.kept) {
            EXPECT_GT(drawn.size(), 3u) << c.authored;
        }
    }
}

TEST(MudPitLevelFile, MissingPiecesAreLoadErrors) {
    struct Case {
        const char* fixture;
        const char* mentions;
    };
    const Case cases[] = {{"finales/mud_sin_camara.json", "_camBarro"},
                          {"finales/bailarin_sin_animator.json", "Animator"}};
    for (const Case& c : cases) {
        TestGame game;
        const std::string error = game.LoadFixture(c.fixture);
        // An empty error fails here too, so a fixture that loads despite its missing piece is
        // caught.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fixture << ": " << error;
    }
}

}  // namespace
