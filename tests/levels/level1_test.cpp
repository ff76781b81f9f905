/*
 * Plays level 1 of the build from queued touches and checks what the player would notice: the
 * start, a knock-down and the return from it, the pose and skin buttons, and the reaction bubbles.
 * The longer runs take their touches from a recorded input file, so the expected times and the
 * checkpoint hold only for that input and this level's layout. An event log counts what the game
 * raises, while positions and looks are read straight from the components of named objects.
 */
#include <gtest/gtest.h>

#include "app/headless/ScriptedInput.h"
#include "partner/Esposa.h"
#include "partner/PopUpNovias.h"
#include "partner/SkinsEsposas.h"
#include "platform/canvas/Image.h"
#include "platform/input/Input.h"
#include "platform/physics/FixedJoint.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "player/MovJugadorPrueba.h"
#include "support/EventLog.h"
#include "support/TestGame.h"

namespace {

class LevelOne : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(game.engine.LoadBuild(), "");
        ASSERT_EQ(game.engine.LoadSceneNow(1), "");
        runner = game.engine.Find("Jugador");
        ASSERT_NE(runner, nullptr);
    }
    void TearDown() override { Prefs::Close(); }
    // Touch times are queued as they stand in the file, counted from the start of the run. That
    // fits because SetUp loads the level before a frame is played.
    void Play(const std::string& file) {
        ScriptedInput script;
        ASSERT_EQ(script.Load(TestGame::Fixture(file).string()), "");
        for (const TouchEvent& event : script.events())
            game.engine.input().Queue(event);
    }
    void Tap(double at, glm::vec2 where) {
        game.engine.input().Queue({at, true, where});
        game.engine.input().Queue({at + 0.05, false, where});
    }

    TestGame game;
    EventLog events;
    GameObject* runner = nullptr;
};

TEST_F(LevelOne, TheScriptedRunStartsRunsIsKnockedDownAndComesBack) {
    Play("player/level1_knockdown.input");
    game.RunUntil(0.6);
    // Frame 36 is 0.6 s at 60 frames per second, the very moment the run was played to.
    EXPECT_EQ(events.Frames("TapToStartPrueba.iniciarCarrera"), (std::vector<std::int64_t>{36}));
    auto* follower = runner->GetComponent<PathFollower>();
    game.RunUntil(5.0);
    EXPECT_TRUE(follower->follow);
    // The course is run from high percent to low and ends at 0, so a smaller value means further
    // on.
    EXPECT_LT(follower->percent(), 0.9);

    // The hammer knocks the couple down once; the partner flies off and is back 2 s later.
    auto* esposa = game.engine.Find("Esposa")->GetComponent<Esposa>();
    auto* joint = esposa->gameObject().GetComponent<FixedJoint>();
    game.RunUntil(15.9);
    ASSERT_EQ(events.Count("JugadorPrueba.golpeObstaculo"), 1);
    // An empty connectedBody means the partner has come off the runner's back; a body is joined
    // again once she returns.
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
    bool effect = false;
    for (const auto& object : game.engine.objects()) {
        // rfind with position 0 tests for a prefix, so effect objects with a suffix after "Impact"
        // count too.
        if (object->name.rfind("Impact", 0) == 0 && object->GetComponent<ParticleSystem>()) {
            effect = true;
        }
    }
    EXPECT_TRUE(effect);
    auto* popups = game.engine.Find("PopUps")->GetComponent<PopUpNovias>();
    EXPECT_LE(popups->index, 3);  // skin 0's pictures
    game.RunUntil(17.95);
    EXPECT_NE(joint->connectedBody.get(), nullptr);
    EXPECT_NEAR(follower->percent(), 0.4581, 1e-5);  // the hammer's checkpoint
    EXPECT_FALSE(follower->follow);                  // standing until the next press

    game.RunUntil(30.0);
    EXPECT_EQ(events.Count("JugadorPrueba.golpeObstaculo"), 1);
    EXPECT_EQ(follower->percent(), 0.0);  // the end of the course
}

TEST_F(LevelOne, QuickTapsOnThePoseAndSkinButtonsDoNotStartTheRace) {
    const glm::vec2 pose{360, 160};
    const glm::vec2 skin{720, 160};
    Tap(0.5, pose);
    Tap(1.5, skin);
    // The two taps are 0.2 s apart, less than the 0.3 s a press waits before it may start the
    // race, so the second lands while the first is still being decided.
    Tap(1.7, skin);  // twice quickly
    game.RunUntil(3.0);
    EXPECT_EQ(events.Count("TapToStartPrueba.iniciarCarrera"), 0);
    EXPECT_EQ(Prefs::GetInt("poseActual", -1), 1);
    // Both quick taps count: two steps from skin 0 give skin 2.
    EXPECT_EQ(Prefs::GetInt("skin", -1), 2);
    EXPECT_TRUE(game.engine.Find("EsposaPeloNegro")->activeSelf());
    Tap(3.5, {540, 1200});
    // The press at 3.5 s starts the race at about 3.8 s, so 4.0 s leaves room for it.
    game.RunUntil(4.0);
    EXPECT_EQ(events.Count("TapToStartPrueba.iniciarCarrera"), 1);
}

// The reaction bubbles of a knock-down belong to the partner on the runner's back: of the three
// partners' colours, theirs is nearest to hers.
class PartnersBubbles : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { Prefs::Close(); }
    TestGame game;
    EventLog events;
};

TEST_P(PartnersBubbles, WearTheColourOfThePartnerShown) {
    const int skin = GetParam();
    // The skin is stored before the level loads, so that the scene comes up with it.
    Prefs::SetInt("skin", skin);
    ASSERT_EQ(game.engine.LoadBuild(), "");
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    ScriptedInput script;
    ASSERT_EQ(script.Load(TestGame::Fixture("player/level1_knockdown.input").string()), "");
    for (const TouchEvent& event : script.events())
        game.engine.input().Queue(event);
    // The loop ends at the first hit or after 60 s; the assertion that follows tells the two
    // apart.
    while (events.Count("JugadorPrueba.golpeObstaculo") == 0 && Time::time < 60.0)
        game.Frames(1);
    ASSERT_EQ(events.Count("JugadorPrueba.golpeObstaculo"), 1);
    game.RunUntil(Time::time + 0.5);

    const auto& skins = game.engine.Find("Jugador")->GetComponent<SkinsEsposas>()->Skins;
    ASSERT_TRUE(skins[static_cast<std::size_t>(skin)]->activeSelf());
    std::vector<glm::vec3> partners;
    for (const auto& partner : skins)
        partners.push_back(glm::vec3(partner->GetComponentInChildren<MeshRenderer>()->color));
    const auto& popups = game.engine.Find("PopUps")->GetComponent<PopUpNovias>()->popups;
    int shown = 0;
    for (const auto& popup : popups) {
        // A bubble below half its full size counts as hidden. The half second played after the hit
        // gives the shown one time to appear.
        if (popup->gameObject().transform.localScale.x < 0.5f) continue;
        ++shown;
        const glm::vec3 bubble(popup->color);
        for (std::size_t other = 0; other < partners.size(); ++other) {
            if (static_cast<int>(other) == skin) continue;
            // The comparison is strict, so a bubble equally far from two partners' colours fails
            // as well.
            EXPECT_LT(glm::distance(bubble, partners[static_cast<std::size_t>(skin)]),
                      glm::distance(bubble, partners[other]))
                << popup->gameObject().name << " looks more like partner " << other;
        }
    }
    // Without this count the loop would pass if no bubble had appeared at all.
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Skins, PartnersBubbles, ::testing::Values(0, 1, 2));

}  // namespace
