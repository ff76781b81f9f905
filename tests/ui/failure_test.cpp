/*
 * Tests the failure panel against the rivals' reports, the timed growth of a speech bubble, and
 * bubbles that follow objects on the screen. Each test has its own TestGame, changes something
 * between two ticks, plays a known number of frames and then reads the objects. The timing checks
 * look at the frames on both sides of a change, so a shift of one frame in the behaviour fails
 * them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/view/Camera.h"
#include "rivals/Enemigos.h"
#include "rivals/EnemigosPrueba.h"
#include "support/TestGame.h"
#include "ui/CanvasFailed.h"
#include "ui/TweenDialogo.h"

namespace {

constexpr double kFrame = TestGame::kFrame;

// One rival's llegoAlaMeta: a main-flow rival (EnemigosPrueba) or a pose-flow one (Enemigos).
struct Report {
    bool poseFlow;
    bool value;
};

// `shown` needs one entry for each of `values`, as the test compares the whole lists.
struct Reports {
    const char* name;
    std::vector<Report> values;  // one rival after the other
    std::vector<bool> shown;     // the panel after each
};

class FailurePanel : public ::testing::TestWithParam<Reports> {};

// The first report decides for good: true opens the panel, false keeps it closed, and later
// reports from either flow change nothing.
TEST_P(FailurePanel, FollowsTheFirstReportOnly) {
    TestGame game;
    GameObject* panel = game.engine.CreateObject("Panel");
    panel->SetActive(false);
    auto* failed = game.engine.CreateObject("Canvas")->AddComponent<CanvasFailed>();
    failed->panel = panel;
    game.Frames(1);
    EXPECT_FALSE(failed->yaSeActivoPanel);

    std::vector<bool> shown;
    for (const Report& report : GetParam().values) {
        if (report.poseFlow) {
            Enemigos::llegoAlaMeta.Raise(report.value);
        } else {
            EnemigosPrueba::llegoAlaMeta.Raise(report.value);
        }
        // Half a second passes after each report, so a change that comes a little late is seen
        // too.
        game.Frames(30);
        shown.push_back(panel->activeSelf());
    }
    EXPECT_EQ(shown, GetParam().shown);
    // Holds even when the first report was false: the flag says that a report was taken, not that
    // the panel is open.
    EXPECT_TRUE(failed->yaSeActivoPanel);
}

// A report reads {poseFlow, value}. In FirstOfEitherFlowCounts the pose-flow rival says false
// first, so the main-flow rival's true leaves the panel hidden both times.
INSTANTIATE_TEST_SUITE_P(
    Rivals, FailurePanel,
    ::testing::Values(
        Reports{"TwoFinish", {{false, true}, {false, true}}, {true, true}},
        Reports{
            "FirstSaysHide", {{false, false}, {false, true}, {false, true}}, {false, false, false}},
        Reports{"PoseFlowRivalFinishes", {{true, true}, {true, true}}, {true, true}},
        Reports{"FirstOfEitherFlowCounts", {{true, false}, {false, true}}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Seconds are counted from the showing: zero scale until 3, full at 3.5, held until 5.5 and zero
// again at 6.
TEST(SpeechBubble, GrowsAtThreeHoldsUntilFiveAndAHalfAndIsGoneAtSix) {
    TestGame game;
    GameObject* bubble = game.engine.CreateObject("Burbuja");
    bubble->transform.localScale = glm::vec3(0.0f);
    bubble->SetActive(false);
    bubble->AddComponent<TweenDialogo>();
    const glm::vec3 open(0.5f, 0.5f, 1.0f);

    // The second cycle proves that showing the bubble again restarts the whole timeline.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        game.RunUntil(Time::time + 1.0);
        const double shown = Time::time;
        bubble->SetActive(true);
        auto scale = [&] { return bubble->transform.localScale; };
        // RunUntil also plays the frame at 3 s itself, where the scale is still zero; the next
        // frame is the first to show growth.
        game.RunUntil(shown + 3.0);
        EXPECT_EQ(scale(), glm::vec3(0.0f));
        game.Frames(1);
        EXPECT_GT(scale().x, 0.0f);
        // Stops at frame 209 after the showing, so that frame 210, at 3.5 s, must be the one that
        // reaches the full scale.
        game.RunUntil(shown + 3.5 - kFrame);
        EXPECT_NE(scale(), open);
        EXPECT_LE(scale().x, 0.5f);  // a bounce, never beyond
        game.Frames(1);
        EXPECT_EQ(scale(), open);
        game.RunUntil(shown + 5.5);
        EXPECT_EQ(scale(), open);
        game.Frames(1);
        EXPECT_LT(scale().x, 0.5f);
        game.RunUntil(shown + 6.0 - kFrame);
        EXPECT_NE(scale(), glm::vec3(0.0f));
        game.Frames(1);
        EXPECT_EQ(scale(), glm::vec3(0.0f));
        bubble->SetActive(false);  // the next showing pops it again
    }
}

// The centre of a bubble on the screen, with or without a layout of its own.
glm::vec2 ScreenPoint(const GameObject& bubble) {
    if (const auto* rect = bubble.GetComponent<RectTransform>()) return rect->ScreenRect().center();
    // Without a RectTransform the bubble's position is itself a point on the screen, and its depth
    // is dropped.
    return glm::vec2(bubble.transform.position());
}

TEST(PinnedBubble, FollowsItsObjectOnTheScreenEveryFrameAsTheCameraMoves) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("ui/burbujas.json"), "");
    GameObject* camera = game.engine.Find("Camara");
    const std::vector<std::pair<std::string, std::string>> pins = {{"Marca", "Burbuja"},
                                                                   {"OtraMarca", "Suelta"}};
    game.Frames(2);
    for (int frame = 0; frame < 40; ++frame) {
        // The second mark passes behind the eye on the way.
        const float t = static_cast<float>(frame);
        game.engine.Find("Marca")->transform.localPosition = {1.0f + 0.1f * t, 1.0f, -0.3f * t};
        // This mark's z rises by 0.4 a frame while the camera's falls from 10 by 0.05, so they
        // cross between frames 22 (8.8 and 8.9) and 23 (9.2 and 8.85).
        game.engine.Find("OtraMarca")->transform.localPosition = {-2.0f, 0.05f * t, 0.4f * t};
        camera->transform.localPosition = {0.05f * t, 2.0f, 10.0f - 0.05f * t};
        // What the frame's update will see: the view of the frame before.
        std::vector<glm::vec3> expected;
        // Must be worked out before the tick: afterwards the projection would use the camera's new
        // view, one step ahead of what the bubbles followed.
        for (const auto& pin : pins)
            expected.push_back(
                Camera::WorldToScreenPoint(game.engine.Find(pin.first)->transform.position()));
        game.Frames(1);
        for (std::size_t i = 0; i < pins.size(); ++i) {
            const glm::vec2 at = ScreenPoint(*game.engine.Find(pins[i].second));
            EXPECT_NEAR(at.x, expected[i].x, 1e-2f) << pins[i].second << " frame " << frame;
            EXPECT_NEAR(at.y, expected[i].y, 1e-2f) << pins[i].second << " frame " << frame;
        }
    }
    // The second mark ended up behind the eye: its point was used all the same.
    EXPECT_LT(Camera::WorldToScreenPoint(game.engine.Find("OtraMarca")->transform.position()).z,
              0.0f);
}

}  // namespace
