/*
 * Runs the pose-flow levels from load to finish on simulated time and checks the chain from the
 * tap through both start events, hits, money and the finish line to the mud pit, along with
 * rivals, spawners and cannons. One engine and one event log serve a whole test, even when it
 * loads several levels. For that reason touch times are given relative to the latest load and
 * shifted by its start time, whereas event counts keep adding up across loads. Load has to come
 * before the helpers that queue touches or run to a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/headless/ScriptedInput.h"
#include "core/GameManager.h"
#include "core/ValoresEstaticos.h"
#include "obstacles/LanzarBala.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/VirtualCamera.h"
#include "player/MovimientoJugador.h"
#include "rivals/Enemigos.h"
#include "rivals/SPAWNER.h"
#include "support/EventLog.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace {

// These are scene numbers in the build, as LoadSceneNow takes them; the last constant is a number
// of frames.
constexpr int kFirstRace = 5;
constexpr int kCrowdRace = 6;
constexpr int kBonus = 7;
constexpr int kOneSecond = 60;

// The shipped pose-flow levels, played in one run from scripted fingers.
class PoseFlow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(game.engine.LoadBuild(), ""); }
    void TearDown() override { Prefs::Close(); }

    void Load(int level) {
        ASSERT_EQ(game.engine.LoadSceneNow(level), "");
        // Time runs on across loads, so this is the zero point for the level's touches and time
        // limits.
        start = Time::time;
    }
    // Queues a scripted finger, its times counted from the level's load.
    void Play(const std::string& file) {
        ScriptedInput script;
        ASSERT_EQ(script.Load(TestGame::Fixture(file).string()), "");
        // The event is copied because its time is shifted before it is queued.
        for (TouchEvent event : script.events()) {
            event.time += start;
            game.engine.input().Queue(event);
        }
    }
    // The default point is a spot on the empty screen, away from the carry-type button.
    void Touch(double at, bool down, glm::vec2 where = {540, 900}) {
        game.engine.input().Queue({start + at, down, where});
    }
    void Tap(double at, glm::vec2 where = {540, 900}) {
        Touch(at, true, where);
        Touch(at + 0.05, false, where);
    }
    void RunTo(double at) { game.RunUntil(start + at); }
    // Plays frame by frame until the event has been raised `count` times, for at most `limit` s.
    void RunUntilEvent(const std::string& event, int count, double limit = 90.0) {
        // The limit counts from the level's load, not from this call, and running out of time is
        // not reported here, so callers assert the count afterwards. The count is a total for the
        // whole test: a second finale is awaited with 2, not 1.
        while (events.Count(event) < count && Time::time < start + limit)
            game.Frames(1);
    }
    GameObject* Find(const std::string& name) { return game.engine.Find(name); }
    PathFollower& FollowerOf(const std::string& name) {
        // The named object has to exist and carry a PathFollower, since the result is dereferenced
        // directly.
        return *Find(name)->GetComponent<PathFollower>();
    }
    std::string LiveCamera() {
        VirtualCamera* live = game.engine.cameras().live();
        return live != nullptr ? live->gameObject().name : "";
    }
    bool Shown(const std::string& name) {
        GameObject* object = Find(name);
        // A missing object, an inactive one and one under an inactive parent give the same answer,
        // so a false result alone does not tell which it was.
        return object != nullptr && object->activeInHierarchy();
    }
    TestGame game;
    EventLog events;
    double start = 0.0;
};

TEST_F(PoseFlow, FromTheTapOverTheFinishIntoTheMudPit) {
    Prefs::SetInt("dineroTotal5", 500);
    Load(kFirstRace);
    Play("win/level5.input");
    RunTo(1.0);
    // The tap at 0.3 s: the rivals and hammers set off 0.3 s after it, the runner 0.5 s after it.
    const std::int64_t tap = 18;
    // The press falls on frame 18 (0.3 s × 60), which puts the main start at frame 36 and the pose
    // start at frame 48.
    EXPECT_EQ(events.Frames("TapToStartPrueba.iniciarCarrera"),
              (std::vector<std::int64_t>{tap + 18}));
    EXPECT_EQ(events.Frames("Intro.inicioCarrera"), (std::vector<std::int64_t>{tap + 30}));
    EXPECT_EQ(LiveCamera(), "CamaraJugador");
    EXPECT_FALSE(Shown("TocaParaEmpezar"));
    EXPECT_FALSE(Shown("CARGA"));

    RunUntilEvent("Jugador.llegoMeta", 1);
    ASSERT_EQ(events.Count("Jugador.llegoMeta"), 1);
    const int bills = events.Count("Dinero.dineroRecogido");
    EXPECT_EQ(bills, 7);
    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, 100 * bills);
    // Seven bills of 100 are added to the stored 500, which makes 1200. The sum is already stored
    // when the finish event has been seen, before the mud pit is reached.
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 500 + 100 * bills);
    EXPECT_TRUE(GameManager::Instancia()->llegoAlaMeta());
    EXPECT_EQ(Find("Meta"), nullptr);  // the finish line that was touched is gone

    game.Frames(2);
    EXPECT_EQ(GameManager::Instancia()->estado(), Estado::NIVEL_COMPLETADO);
    EXPECT_EQ(LiveCamera(), "CamaraFinal");
    EXPECT_FALSE(Shown("Corriendo"));
    EXPECT_TRUE(Shown("BanderaGanador"));
    // The rivals stop where they are, their running animation on.
    for (const char* rival : {"Rival0", "Rival1"}) {
        EXPECT_TRUE(Find(rival)->GetComponent<Enemigos>()->terminoCarrera) << rival;
        // The rival's place is taken now and compared after a full second, because the finished
        // flag alone would not show that it has stopped moving.
        const double at = FollowerOf(rival).percent();
        game.Frames(kOneSecond);
        EXPECT_DOUBLE_EQ(FollowerOf(rival).percent(), at) << rival;
    }

    // The couple runs on into the mud; a second later the mud camera takes over.
    RunUntilEvent("Bailarines.terminoNivel", 1);
    ASSERT_EQ(events.Count("Bailarines.terminoNivel"), 1);
    const std::int64_t stop = events.Frames("Bailarines.terminoNivel").front();
    EXPECT_EQ(game.log.Count("Hubo colision piscina"), 1);
    EXPECT_EQ(LiveCamera(), "CamaraBarro");
    EXPECT_TRUE(Find("PoseUI")->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(Shown("EsposoBarro"));
    EXPECT_TRUE(Shown("GeyserBarro"));
    game.Frames(kOneSecond);
    EXPECT_NEAR(Find("EsposoBarro")->transform.localPosition.y, 0.086f, 1e-4f);
    EXPECT_FALSE(Find("PoseFull")->GetComponent<Image>()->enabled());  // the first pit of the run
    EXPECT_EQ(ValoresEstaticos::NivelesPasados, 1);
    // The rivals were halted on the course when the runner finished, so none of them reports the
    // line later.
    EXPECT_EQ(events.Count("Enemigos.llegoAlaMeta"), 0);
    EXPECT_GT(stop, events.Frames("Jugador.llegoMeta").front());
}

TEST_F(PoseFlow, AKnockDownPutsTheRunnerBackAtItsLayersPercentToWaitForTheNextPress) {
    Load(kFirstRace);
    Tap(0.3);
    Touch(1.0, true);  // and held: the piston on layer 21 catches the couple
    auto& follower = FollowerOf("Jugador");
    auto* control = Find("Jugador")->GetComponent<MovimientoJugador>();
    // The runner logs the layer number of what hit it, so the line "21" marks the moment of the
    // knock-down. The time limit keeps a miss from looping forever.
    while (!game.log.Contains("21") && Time::time < start + 10.0)
        game.Frames(1);
    ASSERT_TRUE(game.log.Contains("21"));
    const double hit = Time::time;
    EXPECT_FALSE(follower.follow);
    EXPECT_FALSE(control->enabled());
    // Control is still off one frame before the 2 s are up and back on at 2 s, which fixes the
    // delay to the frame.
    game.RunUntil(hit + 2.0 - TestGame::kFrame);
    EXPECT_FALSE(control->enabled());
    game.RunUntil(hit + 2.0);
    EXPECT_NEAR(follower.percent(), 0.943, 1e-9);
    EXPECT_TRUE(control->enabled());
    EXPECT_TRUE(control->respawned);

    // The finger is still down: the couple waits, deaf to the piston beside it.
    game.RunUntil(hit + 6.0);
    EXPECT_NEAR(follower.percent(), 0.943, 1e-9);
    // Four more seconds beside the piston add no second line, so contacts are ignored while the
    // runner waits.
    EXPECT_EQ(game.log.Count("21"), 1);
    Touch(Time::time - start + 0.1, false);
    // A finger held since before the hit does not count as a press. It has to lift and come down
    // again, and that ends the waiting state.
    Touch(Time::time - start + 0.2, true);
    game.RunUntil(Time::time + 0.5);
    EXPECT_FALSE(control->respawned);
    // Percent falls as the runner advances, so a value below the return point means that the
    // couple is running again.
    EXPECT_LT(follower.percent(), 0.943);
}

TEST_F(PoseFlow, ARivalFirstAtTheFinishMakesTheLaterFinishBankTheMoneyWithoutAWin) {
    Prefs::SetInt("dineroTotal5", 200);
    Load(kFirstRace);
    Play("poseflow/lost_level5.input");
    // The couple is down at the shaking block near the end when the first rival crosses the line.
    RunUntilEvent("Enemigos.llegoAlaMeta True", 1);
    ASSERT_EQ(events.Count("Enemigos.llegoAlaMeta True"), 1);
    EXPECT_TRUE(Shown("PanelFallo"));
    RunUntilEvent("Jugador.llegoMeta", 1);
    ASSERT_EQ(events.Count("Jugador.llegoMeta"), 1);
    const int bills = events.Count("Dinero.dineroRecogido");
    EXPECT_EQ(game.log.Count("perdio la carrera"), 1);
    // The money is banked even though the race is lost: the stored 200 plus 100 for each bill
    // picked up.
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 200 + 100 * bills);
    EXPECT_FALSE(GameManager::Instancia()->llegoAlaMeta());
    // Three more seconds give a wrongly declared win time to show, in the game state, the runner
    // or the mud pit.
    game.RunUntil(Time::time + 3.0);
    EXPECT_NE(GameManager::Instancia()->estado(), Estado::NIVEL_COMPLETADO);
    EXPECT_TRUE(Shown("Corriendo"));
    EXPECT_FALSE(Shown("ParejaAlBarro"));
    EXPECT_EQ(events.Count("Bailarines.terminoNivel"), 0);
    EXPECT_EQ(game.log.Count("LLEGO A LA META"), 0);
}

// A player-only hazard of the first race, the runner's log line of its layer, and what it does
// when the runner runs into it.
struct Hazard {
    const char* name;
    const char* layer;
    // A plain function pointer is enough, since the lambdas given below capture nothing. It
    // returns true once the hazard shows its reaction.
    bool (*reacted)(const GameObject& hazard);
};

class PoseFlowHazard : public PoseFlow, public ::testing::WithParamInterface<Hazard> {};

// The runner switches its collider off on every hit; the hazard still hears the same contact.
TEST_P(PoseFlowHazard, ReactsToTheRunnerThatRunsIntoIt) {
    const Hazard& hazard = GetParam();
    Load(kFirstRace);
    Play("poseflow/obstacles_level5.input");  // holds on through the course, hit after hit
    GameObject* object = Find(hazard.name);
    ASSERT_NE(object, nullptr);
    const glm::vec3 at = object->transform.position();
    const auto nearIt = [&] {
        return std::abs(Find("Jugador")->transform.position().z - at.z) < 2.0f;
    };
    const auto hitsSoFar = [&] {
        const auto& lines = game.log.lines();
        // Whole lines are compared, so the layer "9" is not found inside a longer line that
        // happens to contain that digit.
        return std::count(lines.begin(), lines.end(), std::string(hazard.layer));
    };
    auto hits = hitsSoFar();
    // hits holds the count from before the last frame played, so the loop stops on the very frame
    // that added a line while the runner was within 2 units of the hazard along z. Hits on the
    // same layer elsewhere on the course are passed over, and if time runs out far from the hazard
    // the next assertion fails.
    while (Time::time < start + 60.0 && (hits == hitsSoFar() || !nearIt())) {
        hits = hitsSoFar();
        game.Frames(1);
    }
    ASSERT_TRUE(nearIt()) << "the input no longer runs into " << hazard.name;
    // The hazard must look untouched on the frame of the hit; otherwise the check a quarter of a
    // second later would prove nothing.
    EXPECT_FALSE(hazard.reacted(*object));
    // RunTo adds start again, so the time is first turned back into one relative to the load.
    RunTo(Time::time - start + 0.25);
    EXPECT_TRUE(hazard.reacted(*object));
}

INSTANTIATE_TEST_SUITE_P(
    FirstRace, PoseFlowHazard,
    ::testing::Values(Hazard{"Bola", "9",
                             [](const GameObject& ball) {
                                 // The ball's reaction is to vanish: its renderer is switched off.
                                 return !ball.GetComponent<MeshRenderer>()->enabled();
                             }},
                      Hazard{"BloqueTembloroso", "18",
                             [](const GameObject& block) {
                                 // The block's reaction is to shake, seen as a tilt of more than 1
                                 // about x in either direction.
                                 return std::abs(block.transform.eulerAngles().x) > 1.0f;
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoseFlow, NineMudPitFinalesShowTheFullPoseAtTheFifthAndTheNinthOnly) {
    std::vector<bool> full;
    for (int finale = 1; finale <= 9; ++finale) {
        Load(kBonus);
        Play("win/level7.input");
        // The log is not cleared between loads, so round n waits for the nth finale; waiting for 1
        // would return at once from the second round on.
        RunUntilEvent("Bailarines.terminoNivel", finale, 40.0);
        ASSERT_EQ(events.Count("Bailarines.terminoNivel"), finale);
        game.RunUntil(Time::time + 1.5);
        full.push_back(Find("PoseFull")->GetComponent<Image>()->enabled());
        // The finger is lifted and one frame played, so the next round does not begin with a touch
        // still held.
        game.engine.input().Queue({Time::time, false, {540, 900}});
        game.Frames(1);
    }
    EXPECT_EQ(full,
              (std::vector<bool>{false, false, false, false, true, false, false, false, true}));
    EXPECT_EQ(events.Count("Bailarines.DesbloqueoPose"), 2);
}

TEST_F(PoseFlow, TheCarryTypeButtonCyclesTheCarriedPartnerAndStartsNothing) {
    Prefs::SetInt("cargasDesbloqueada", 2);
    Load(kFirstRace);
    const glm::vec2 button = Find("CARGA")->GetComponent<RectTransform>()->ScreenRect().center();
    // The hammer's angle before the start is kept, to show later that the button has not set it
    // moving.
    const float hammer = Find("Martillo")->transform.eulerAngles().z;
    std::vector<int> shown;
    std::vector<int> stored;
    for (int press = 0; press < 4; ++press) {
        Tap(0.5 + press, button);
        // The look comes 0.7 s after the press, beyond both start delays of 0.3 s and 0.5 s, so a
        // race started by mistake would have begun by then.
        RunTo(1.2 + press);
        for (int i = 0; i < 3; ++i) {
            // Every visible partner is added, so two showing at once would make the list too long
            // and fail the comparison.
            if (Shown("Cargada" + std::to_string(i))) shown.push_back(i);
        }
        stored.push_back(Prefs::GetInt("tipoDeCarga", -1));
    }
    // Types 0 to 2 are open and type 0 is the current one, so four presses give 1, 2, 0 and 1.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1}));
    Tap(5.0, button);  // twice quickly
    Tap(5.15, button);
    RunTo(7.0);
    EXPECT_EQ(events.Count("Intro.inicioCarrera"), 0);
    EXPECT_EQ(events.Count("TapToStartPrueba.iniciarCarrera"), 0);
    EXPECT_FALSE(FollowerOf("Rival0").follow);
    EXPECT_FLOAT_EQ(Find("Martillo")->transform.eulerAngles().z, hammer);
    EXPECT_TRUE(Shown("CARGA"));

    Tap(7.5);  // the empty screen starts both
    // The press at 7.5 s starts the main gate at about 7.8 s and the pose gate at about 8.0 s,
    // both before this point.
    RunTo(8.2);
    EXPECT_EQ(events.Count("TapToStartPrueba.iniciarCarrera"), 1);
    EXPECT_EQ(events.Count("Intro.inicioCarrera"), 1);
    EXPECT_TRUE(Shown("Cargada0") || Shown("Cargada1") || Shown("Cargada2"));
}

TEST_F(PoseFlow, TheCrowdAndTheCannonBallsComeAndGoWithoutPilingUp) {
    Load(kCrowdRace);
    std::vector<SPAWNER*> spawners;
    for (GameObject* object : game.Named("Spawner"))
        spawners.push_back(object->GetComponent<SPAWNER>());
    std::vector<LanzarBala*> cannons;
    for (GameObject* object : game.Named("Canon"))
        cannons.push_back(object->GetComponent<LanzarBala>());
    ASSERT_EQ(spawners.size(), 2u);
    ASSERT_EQ(cannons.size(), 2u);

    std::vector<std::vector<double>> spawns(spawners.size());
    std::vector<std::vector<double>> shots(cannons.size());
    // A Ref becomes empty when its ball is destroyed, which a plain pointer could not show.
    std::vector<Ref<GameObject>> lastShot(cannons.size());
    std::size_t mostWalkers = 0;
    std::size_t mostBalls = 0;
    Ref<GameObject> firstWalker;
    bool sawAWalker = false;
    // The player never starts: three minutes of a level left running.
    while (Time::time < start + 180.0) {
        std::vector<float> counters;
        // The counters are read before the frame because a spawn is recognised by its counter
        // dropping during the frame.
        for (SPAWNER* spawner : spawners)
            counters.push_back(spawner->timeCounter);
        game.Frames(1);
        for (std::size_t i = 0; i < spawners.size(); ++i) {
            if (spawners[i]->timeCounter < counters[i]) spawns[i].push_back(Time::time);
        }
        for (std::size_t i = 0; i < cannons.size(); ++i) {
            // The last ball may be gone already: a new one may even reuse its address.
            GameObject* bala = cannons[i]->bala.get();
            if (bala != nullptr && (!lastShot[i] || lastShot[i].get() != bala)) {
                lastShot[i] = bala;
                shots[i].push_back(Time::time);
            }
        }
        const std::size_t walkers = game.Named("Mujer").size() + game.Named("Hombre").size();
        if (!sawAWalker && walkers > 0) {
            sawAWalker = true;
            // One early walker is held by Ref, to find out at the end whether walkers are really
            // removed.
            firstWalker = !game.Named("Mujer").empty() ? game.Named("Mujer").front()
                                                       : game.Named("Hombre").front();
        }
        mostWalkers = std::max(mostWalkers, walkers);

        mostBalls = std::max(mostBalls, game.Named("Bala").size());
    }
    for (const auto& times : spawns) {
        // With gaps of at most about 3 s, 180 s hold nearly 60 spawns, so 40 is a loose floor that
        // catches a spawner that stops.
        ASSERT_GT(times.size(), 40u);
        for (std::size_t i = 1; i < times.size(); ++i) {
            const double gap = times[i] - times[i - 1];
            EXPECT_GE(gap, 1.0);
            // The counter moves in whole frames and the spawn is noticed after one, so the upper
            // bound has two frames to spare.
            EXPECT_LE(gap, 3.0 + 2 * TestGame::kFrame);
        }
    }
    // The delays are matched to the cannons by the order in which Named returns them. 180 s give
    // about 69 shots at 2.6 s and 60 at 3.0 s, both above the floor of 50.
    const float delays[] = {2.6f, 3.0f};
    for (std::size_t c = 0; c < cannons.size(); ++c) {
        ASSERT_GT(shots[c].size(), 50u);
        // The first shot also waits one full delay after the load, like the gaps between later
        // shots.
        EXPECT_NEAR(shots[c].front() - start, delays[c], TestGame::kFrame * 1.5);
        for (std::size_t i = 1; i < shots[c].size(); ++i)
            EXPECT_NEAR(shots[c][i] - shots[c][i - 1], delays[c], TestGame::kFrame * 1.5);
    }
    // The clean-up volumes take them: the first walker is long gone, and neither the crowd nor
    // the balls come near the spawners' and cannons' own limits.
    EXPECT_TRUE(sawAWalker);
    EXPECT_FALSE(firstWalker);
    EXPECT_LE(mostWalkers, 24u);
    EXPECT_LE(mostBalls, 6u);
    for (SPAWNER* spawner : spawners)
        EXPECT_LT(spawner->copiasVivas(), spawner->maximoDeCopias);
}

}  // namespace
