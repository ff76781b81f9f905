/*
 * Tests money from the pickup to the stored total: who may take it, what it may be worth, how the
 * counter runs up and how the pool end banks it. A pickup adds to
 * ValoresEstaticos::DineroEnElNivel and raises Dinero::dineroRecogido, which moves the counter on
 * the screen; Piscina::terminoNivel then adds the level's money to "dineroTotal5". The tests store
 * a total before they load the scene, because the counter starts from it, and set the level's
 * money after the load.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/ValoresEstaticos.h"
#include "finales/Piscina.h"
#include "platform/canvas/Text.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/EventLog.h"
#include "support/TestGame.h"
#include "ui/Dinero.h"

namespace {

constexpr double kFrame = TestGame::kFrame;

// The scene must hold an object of that name with a Text, since neither lookup is checked.
std::string TextOf(TestGame& game, const std::string& name) {
    return game.engine.Find(name)->GetComponent<Text>()->text;
}

class Money : public ::testing::Test {
  protected:
    // Prefs is shared by the whole process, so it is closed on both sides of each test.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }
    std::string Shown() { return TextOf(game, "Contador"); }

    TestGame game;
    EventLog events;
};

struct Toucher {
    int layer;
    bool takes;
};

class Pickup : public Money, public ::testing::WithParamInterface<Toucher> {};

TEST_P(Pickup, OnlyTheRunnerTakesItAndOnlyOnce) {
    ASSERT_EQ(game.LoadFixture("ui/pickups.json"), "");
    game.Frames(2);
    // Two colliders of one body enter the pickup in the same step.
    GameObject* toucher = game.engine.Find("Toca");
    // The layer is set before the move, so the contact is already judged by it.
    toucher->layer = GetParam().layer;
    toucher->transform.localPosition = glm::vec3(0.0f);
    // Ten frames cover both the contact and the counter's run, which takes six.
    game.Frames(10);

    const bool taken = GetParam().takes;
    EXPECT_EQ(game.engine.Find("Billete") == nullptr, taken);
    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, taken ? 100 : 0);
    EXPECT_EQ(game.log.Count("Dinero recogido"), taken ? 1 : 0);
    EXPECT_EQ(events.Count("Dinero.dineroRecogido 100"), taken ? 1 : 0);
    // Counts the event with any payload; together with the line above it rules out a second event
    // of another amount.
    EXPECT_EQ(events.Count("Dinero.dineroRecogido"), taken ? 1 : 0);
    EXPECT_EQ(Shown(), taken ? "100" : "0");
}

// Of these layers only 12 may take the pickup; for the others it must stay in place, with no
// money, log line or event.
INSTANTIATE_TEST_SUITE_P(Layers, Pickup,
                         ::testing::Values(Toucher{12, true}, Toucher{13, false},
                                           Toucher{20, false}, Toucher{0, false}),
                         [](const auto& info) {
                             return "Layer" + std::to_string(info.param.layer);
                         });

TEST_F(Money, TheLevelsMoneyStopsAtTheLargestAmount) {
    ASSERT_EQ(game.LoadFixture("ui/pickups.json"), "");
    game.Frames(2);
    // The pickup is worth 100, so a plain sum from here would pass the int limit by 50; the amount
    // must stop at the limit instead.
    ValoresEstaticos::DineroEnElNivel = std::numeric_limits<int>::max() - 50;
    game.engine.Find("Toca")->layer = 12;
    game.engine.Find("Toca")->transform.localPosition = glm::vec3(0.0f);
    game.Frames(10);
    EXPECT_EQ(game.engine.Find("Billete"), nullptr);
    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, std::numeric_limits<int>::max());
}

struct Worth {
    const char* valor;
    const char* error;  // empty when the pickup loads
};

class PickupWorth : public ::testing::TestWithParam<Worth> {};

TEST_P(PickupWorth, IsAPositiveAmountOfAtMostAMillion) {
    // `valor` is pasted in without quotes, so the loader reads a JSON number.
    const std::filesystem::path file = TestGame::WriteScratch(
        "pickup.json", std::string(R"({"objects": [{"id": "b", "name": "Billete", "layer": 20,
        "components": [{"type": "BoxCollider", "isTrigger": true},
                       {"type": "Dinero", "valor": )") +
                           GetParam().valor + "}]}]}");
    TestGame game;
    const std::string error = game.engine.LoadSceneFile(file);
    const std::string expected = GetParam().error;
    // The whole message is compared, so it must name the file, the object with its id, the
    // component and the field in this order.
    EXPECT_EQ(error, expected.empty()
                         ? ""
                         : "pickup.json: object 'Billete' (#b), component Dinero, field 'valor': " +
                               expected);
}

// Both edges are tried from each side: 1 and 1000000 load, 0 and 1000001 do not.
INSTANTIATE_TEST_SUITE_P(
    Values, PickupWorth,
    ::testing::Values(Worth{"1", ""}, Worth{"1000000", ""}, Worth{"0", "must be positive, got 0"},
                      Worth{"-100", "must be positive, got -100"},
                      Worth{"1000001", "must be at most 1000000, got 1000001"},
                      Worth{"2147483647", "must be at most 1000000, got 2147483647"}),
    [](const auto& info) {
        // Test names take no minus sign, so "-100" becomes "Minus100".
        const std::string valor = info.param.valor;
        return valor[0] == '-' ? "Minus" + valor.substr(1) : valor;
    });

struct Count {
    const char* name;
    int stored;
    std::vector<std::pair<int, int>> pickups;  // frame after the first, value
    const char* shown;
    double endsAfter;  // seconds from the first pickup
};

class Counter : public Money, public ::testing::WithParamInterface<Count> {};

TEST_P(Counter, CountsUpFromTheStoredTotalToEveryPickupSoFar) {
    Prefs::SetInt("dineroTotal5", GetParam().stored);
    ASSERT_EQ(game.LoadFixture("ui/pickups.json"), "");
    game.Frames(2);
    EXPECT_EQ(Shown(), std::to_string(GetParam().stored));

    // A pickup raised between two frames belongs to the frame played last.
    const std::int64_t first = game.frame() - 1;
    // Rounding gives whole frames even if the division falls just short: 0.15 s is 9 frames.
    const std::int64_t done = first + std::llround(GetParam().endsAfter / kFrame);
    int last = GetParam().stored;
    // Each turn raises the pickups of `frame` and then plays frame + 1, which is the frame the
    // checks speak of. The ten extra turns show that the counter stays at its end.
    for (std::int64_t frame = first; frame < done + 10; ++frame) {
        for (const auto& [at, value] : GetParam().pickups) {
            if (first + at == frame) Dinero::dineroRecogido.Raise(value);
        }
        game.Frames(1);
        const int shown = std::stoi(Shown());
        EXPECT_GE(shown, last) << "frame " << frame + 1;  // never counts back
        last = shown;
        // Still short one frame before the end and complete on the next: together these fix the
        // length of the count to the frame.
        if (frame + 1 == done - 1) {
            EXPECT_NE(Shown(), GetParam().shown);
        }
        if (frame + 1 == done) {
            EXPECT_EQ(Shown(), GetParam().shown);
        }
    }
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", -1), GetParam().stored);  // the counter only shows
}

// A count lasts six frames and a new pickup starts it afresh. In SecondWhileCounting the pickup at
// frame 3 ends the run at frame 9, 0.15 s; in OneAfterTheOther the first run reaches 140 at frame
// 6, and the pickup at frame 9 brings 165 at frame 15, 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Pickups, Counter,
    ::testing::Values(Count{"One", 1200, {{0, 100}}, "1300", 0.1},
                      Count{"SecondWhileCounting", 0, {{0, 100}, {3, 100}}, "200", 0.15},
                      Count{"TwoInOneFrame", 0, {{0, 100}, {0, 50}}, "150", 0.1},
                      Count{"OneAfterTheOther", 40, {{0, 100}, {9, 25}}, "165", 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

// The results screens of the level build carry the counter and the money line.
class LevelMoney : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Close();
        // A failure here also keeps the test body from running, so the bodies can load scenes by
        // their build number.
        ASSERT_EQ(game.engine.LoadBuild(), "");
    }
    void TearDown() override { Prefs::Close(); }
    std::string Label(const std::string& name) { return TextOf(game, name); }

    // Scenes 1 and 2 below are those of this fixture's build list, not the shipped levels.
    TestGame game{TestGame::Fixture("ui/root")};
};

TEST_F(LevelMoney, ThePoolEndBanksTheLevelsMoneyOnceAndHidesTheCounter) {
    Prefs::SetInt("dineroTotal5", 500);
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    game.Frames(2);
    ValoresEstaticos::DineroEnElNivel = 300;
    Piscina::terminoNivel.Raise();
    // 500 + 300, already stored when Raise returns, without a frame played.
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", -1), 800);
    GameObject* counter = game.engine.Find("Contador");
    EXPECT_FALSE(counter->activeSelf());

    // Heard again (the counter shown again meanwhile): nothing more is added.
    counter->SetActive(true);
    // The counter is hidden at each event, but the money is added once: a second time would give
    // 1100.
    Piscina::terminoNivel.Raise();
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", -1), 800);
    EXPECT_FALSE(counter->activeSelf());

    game.RunUntil(Time::time + 3.0 + kFrame);  // the line is written before its first frame
    EXPECT_EQ(Label("DineroTxt"), "+ 300");    // the level's money, not the new total
    // The next level's counter starts from the banked total.
    ASSERT_EQ(game.engine.LoadSceneNow(2), "");
    game.Frames(1);
    EXPECT_EQ(Label("Contador"), "800");
}

struct Line {
    int money;
    const char* shown;
};

class MoneyLine : public LevelMoney, public ::testing::WithParamInterface<Line> {};

TEST_P(MoneyLine, ShowsTheLevelsMoneyWhenThePanelComesUp) {
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    game.Frames(2);
    ValoresEstaticos::DineroEnElNivel = GetParam().money;
    Piscina::terminoNivel.Raise();
    // The panel is due three seconds after the pool end.
    game.RunUntil(Time::time + 3.0 + kFrame);
    EXPECT_EQ(Label("DineroTxt"), GetParam().shown);
}

// Zero still gets a line, and large amounts have no separators. The amount names the case, so no
// two lines may share one.
INSTANTIATE_TEST_SUITE_P(Values, MoneyLine,
                         ::testing::Values(Line{0, "+ 0"}, Line{300, "+ 300"},
                                           Line{12345, "+ 12345"}),
                         [](const auto& info) { return std::to_string(info.param.money); });

}  // namespace
