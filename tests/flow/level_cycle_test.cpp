/*
 * Drives scene changes on simulated time: the boot scene's delayed move to level 1, the step to
 * the next level, and the retry. The fixture loads the build, and a test puts its starting scene
 * in place at once with LoadSceneNow. Changes asked of the scene's SiguienteNivel component are
 * carried out at the end of the frame, so the tests play one frame before they look at the result.
 * Prefs and ValoresEstaticos live outside the scene, which lets the retry test compare them across
 * a reload.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "core/ValoresEstaticos.h"
#include "flow/SiguienteNivel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "support/TestGame.h"

namespace {

class LevelCycle : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(game.engine.LoadBuild(), ""); }
    void TearDown() override { Prefs::Close(); }

    SiguienteNivel* Cycler() {
        for (const auto& object : game.engine.objects()) {
            if (auto* cycler = object->GetComponent<SiguienteNivel>()) return cycler;
        }
        return nullptr;
    }
    TestGame game;
};

// The run's first frame is at time 0, so the delay ends at exactly 1.5 s. Running on to 10 s shows
// that the load is not repeated.
TEST_F(LevelCycle, BootLoadsTheFirstLevelOnce1500MsAfterItsFirstFrame) {
    ASSERT_EQ(game.engine.LoadSceneNow(0), "");
    game.RunUntil(1.5 - TestGame::kFrame);
    EXPECT_EQ(game.engine.ActiveScene(), 0);
    game.Frames(1);  // the frame at 1.500 s loads it at its end
    EXPECT_EQ(game.engine.ActiveScene(), 1);
    EXPECT_DOUBLE_EQ(Time::time, 1.5);
    game.RunUntil(10.0);
    EXPECT_EQ(game.log.Count("scene 1 loaded"), 1);
    EXPECT_EQ(game.log.Count("analytics started"), 1);
}

TEST_F(LevelCycle, EnteringTheBootSceneAgainWaitsItsOwnFullDelay) {
    game.Frames(30);
    ASSERT_EQ(game.engine.LoadSceneNow(0), "");  // as the claim button does, mid-run
    const double entered = Time::time;
    game.RunUntil(entered + 1.5);
    EXPECT_EQ(game.engine.ActiveScene(), 0);
    game.Frames(1);
    EXPECT_EQ(game.engine.ActiveScene(), 1);
    // The delay counts from the scene's first frame, which mid-run comes one frame after the load;
    // hence the extra kFrame compared with a boot at time 0.
    EXPECT_NEAR(Time::time, entered + TestGame::kFrame + 1.5, 1e-9);
}

struct Step {
    int from;
    int expected;
};

class PasarNivel : public LevelCycle, public ::testing::WithParamInterface<Step> {};

TEST_P(PasarNivel, GoesToTheNextLevelAndWrapsToLevelOne) {
    const int last = game.engine.SceneCount() - 1;
    // A negative number stands for the last scene, so the wrap case holds whatever the number of
    // scenes in the build.
    const int from = GetParam().from < 0 ? last : GetParam().from;
    ASSERT_EQ(game.engine.LoadSceneNow(from), "");
    Cycler()->PasarNivel();
    EXPECT_EQ(game.engine.ActiveScene(), from);  // takes effect at the end of the frame
    game.Frames(1);
    EXPECT_EQ(game.engine.ActiveScene(), GetParam().expected < 0 ? last : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Build, PasarNivel, ::testing::Values(Step{1, 2}, Step{-1, 1}),
                         [](const auto& info) {
                             return info.param.from < 0 ? std::string("FromLast")
                                                        : "From" + std::to_string(info.param.from);
                         });

TEST_F(LevelCycle, RetryRebuildsTheLevelAndKeepsValuesAndSettings) {
    const auto folder = std::filesystem::path(::testing::TempDir()) /
                        ("carrera-retry-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Prefs::Open(folder);
    ASSERT_EQ(game.engine.LoadSceneNow(2), "");
    Prefs::SetInt("dineroTotal5", 300);
    ValoresEstaticos::ProgresoDesbloqueo = 40;
    ValoresEstaticos::TipoDeCarga = 1;
    ValoresEstaticos::DineroEnElNivel = 70;
    // The Ref turns false once its object is destroyed, which is how the test tells a rebuilt
    // scene from one that was merely reset.
    Ref<SiguienteNivel> before = Cycler();
    before->Retry();
    game.Frames(1);
    EXPECT_EQ(game.engine.ActiveScene(), 2);
    EXPECT_FALSE(before);  // a new scene, built from its file
    EXPECT_NE(Cycler(), nullptr);
    EXPECT_EQ(Prefs::GetInt("dineroTotal5", 0), 300);
    EXPECT_EQ(ValoresEstaticos::ProgresoDesbloqueo, 40);
    EXPECT_EQ(ValoresEstaticos::TipoDeCarga, 1);
    // Except the level's own money, which a level starts again from 0.
    EXPECT_EQ(ValoresEstaticos::DineroEnElNivel, 0);
}

TEST_F(LevelCycle, TheLastRequestOfAFrameWins) {
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    Cycler()->PasarNivel();
    Cycler()->Retry();
    game.Frames(1);
    EXPECT_EQ(game.engine.ActiveScene(), 1);
    // One load comes from LoadSceneNow and one from Retry; the dropped PasarNivel request adds
    // none.
    EXPECT_EQ(game.log.Count("scene 1 loaded"), 2);
}

}  // namespace
