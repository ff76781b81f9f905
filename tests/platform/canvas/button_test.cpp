/*
 * Feeds touch events to a scene of overlapping buttons and checks which buttons fire and in which
 * frame. Touch queues one event and runs one frame, so the press and release of a tap fall in
 * successive frames. ClickLog and TouchWatcher append to the shared timeline as they are called,
 * which makes its order the order of the calls. Entries end in "@" and the frame number, which
 * tests cut off where only the button matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/input/Input.h"
#include "platform/input/TouchEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeBuilder.h"
#include "support/TestGame.h"

namespace {

// What happened, frame by frame: the buttons' calls and the touch as Update sees it.
std::vector<std::string> timeline;

// The caller passes the label to log: Click("play") in frame 3 adds "play@3".
class ClickLog : public Component {
  public:
    void Click(std::string button) {
        timeline.push_back(button + "@" + std::to_string(Engine::Current().frame()));
    }
};

class TouchWatcher : public Component {
  public:
    void Update() override {
        const std::string frame = "@" + std::to_string(Engine::Current().frame());
        if (Input::GetTouchDown()) timeline.push_back("down" + frame);
        if (Input::GetTouchUp()) timeline.push_back("up" + frame);
    }
};

// The variable is there for its initialiser, which registers the type before the tests run, so
// that a level can name it.
const bool registered = RegisterComponent<ClickLog>(
    "ClickLog", [](auto& type) { type.Operation("Click", &ClickLog::Click); });

using Timeline = std::vector<std::string>;

// The fixture's layout, in frame pixels: Play covers (440..640, 860..1060); Skin, drawn after
// it on the same canvas, (540..740, 860..1060); Behind, on a canvas of lower sortOrder listed
// later, (440..640, 960..1160).
const glm::vec2 kPlayOnly{450, 900};
// At x = 600 the point lies in both Play's 440..640 and Skin's 540..740.
const glm::vec2 kSkinOverPlay{600, 900};
const glm::vec2 kSkinOnly{700, 900};
// At y = 1000 the point lies in both Play and Behind, while x = 450 is left of Skin.
const glm::vec2 kPlayOverBehind{450, 1000};
const glm::vec2 kBehindOnly{450, 1100};
const glm::vec2 kNothing{100, 100};

class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        // The timeline is global and would otherwise carry entries over from the previous test.
        timeline.clear();
        ASSERT_EQ(game.LoadFixture("canvas/buttons.json"), "");
    }

    GameObject* Object(const std::string& name) { return game.engine.Find(name); }
    Button* ButtonOf(const std::string& name) { return Object(name)->GetComponent<Button>(); }

    // One change of the touch, seen in the next frame.
    void Touch(bool pressed, glm::vec2 at) {
        // Stamped with the start of the frame about to run: when two frames have run, the time is
        // two frame lengths and the event belongs to frame 2.
        game.engine.input().Queue(TouchEvent{game.frame() * TestGame::kFrame, pressed, at});
        game.Frames(1);
    }
    void Tap(glm::vec2 at) {
        Touch(true, at);
        Touch(false, at);
    }

    TestGame game;
};

TEST_F(Buttons, AReleaseOverThePressedButtonFiresItOnceInTheReleaseFrame) {
    game.engine.CreateObject("watcher")->AddComponent<TouchWatcher>();
    game.Frames(2);
    Touch(true, kPlayOnly);  // frame 2
    EXPECT_TRUE(ButtonOf("Play")->pressed());
    Touch(false, kPlayOnly);  // frame 3
    // The extra frames would reveal a second or a late call.
    game.Frames(5);
    // The tap is a touch for everyone else too, and the call comes after Update.
    EXPECT_EQ(timeline, (Timeline{"down@2", "up@3", "play@3"}));
    EXPECT_FALSE(ButtonOf("Play")->pressed());
}

TEST_F(Buttons, OnlyAReleaseOverTheButtonThatWasPressedFires) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;  // press, moves while held, release
        Timeline fired;
    };
    const Case cases[] = {
        {"press and release inside", {kPlayOnly, kPlayOnly}, {"play"}},
        {"release outside", {kPlayOnly, kNothing}, {}},
        {"press outside, release inside", {kNothing, kPlayOnly}, {}},
        {"release over another button", {kPlayOnly, kSkinOnly}, {}},
        {"slide off and back before the release", {kPlayOnly, kNothing, kPlayOnly}, {"play"}},
        {"release where a button in front covers the pressed one", {kPlayOnly, kSkinOverPlay}, {}},
        {"later on the same canvas is in front", {kSkinOverPlay, kSkinOverPlay}, {"skin"}},
        {"a higher sortOrder is in front", {kPlayOverBehind, kPlayOverBehind}, {"play"}},
        {"a canvas of lower sortOrder still takes its own taps",
         {kBehindOnly, kBehindOnly},
         {"behind"}},
    };
    for (const Case& c : cases) {
        timeline.clear();
        Touch(true, c.path.front());
        // Sends just the points between press and release. A path of two points has none, as 1 + 1
        // < 2 is false; a path of three sends the one at index 1.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            Touch(true, c.path[i]);
        Touch(false, c.path.back());
        game.Frames(2);
        Timeline fired;
        for (const std::string& entry : timeline)
            fired.push_back(entry.substr(0, entry.find('@')));
        EXPECT_EQ(fired, c.fired) << c.what;
    }
}

TEST_F(Buttons, OnlyALiveButtonOnALiveCanvasTakesATap) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas look their objects up when called. Every case loads the scene anew, so pointers
    // taken while building this table would belong to an earlier scene.
    const Case cases[] = {
        {"canvas disabled", [&] { Object("Hud")->GetComponent<Canvas>()->SetEnabled(false); }},
        {"canvas object inactive", [&] { Object("Hud")->SetActive(false); }},
        {"button object inactive", [&] { Object("Play")->SetActive(false); }},
        {"button disabled", [&] { ButtonOf("Play")->SetEnabled(false); }},
        {"not interactable", [&] { ButtonOf("Play")->interactable = false; }},
        {"outside any canvas", [&] { Object("Play")->SetParent(nullptr, false); }},
        {"canvas object destroyed", [&] { game.engine.Destroy(Object("Hud")); }},
    };
    // A button must be live at both ends of a tap, so each change is tried before the press and
    // again between press and release.
    for (const bool betweenPressAndRelease : {false, true}) {
        for (const Case& c : cases) {
            // A fresh copy of the scene for each case.
            ASSERT_EQ(game.LoadFixture("canvas/buttons.json"), "");
            timeline.clear();
            if (!betweenPressAndRelease) c.change();
            Touch(true, kPlayOnly);
            if (betweenPressAndRelease) c.change();
            Touch(false, kPlayOnly);
            EXPECT_EQ(timeline, Timeline{})
                << c.what << (betweenPressAndRelease ? " after the press" : " before the press");
        }
    }
}

// The canvases are looked for again only when the scene's make-up changes: a button that leaves
// its canvas and becomes one of its own once taps were taken must take them again.
TEST_F(Buttons, AButtonThatBecomesACanvasOfItsOwnTakesTaps) {
    Tap(kPlayOnly);
    Object("Play")->SetParent(nullptr, false);
    Tap(kPlayOnly);
    Object("Play")->AddComponent<Canvas>();
    // Of the three taps the middle one finds Play outside any canvas, so two entries are expected.
    // The last one fires because Play now carries a Canvas itself.
    Tap(kPlayOnly);
    Timeline fired;
    for (const std::string& entry : timeline)
        fired.push_back(entry.substr(0, entry.find('@')));
    EXPECT_EQ(fired, (Timeline{"play", "play"}));
}

TEST_F(Buttons, PressedShowsOnlyWhileTheFingerIsStillOverIt) {
    Button* play = ButtonOf("Play");
    Touch(true, kPlayOnly);
    EXPECT_TRUE(play->pressed());
    EXPECT_FALSE(ButtonOf("Skin")->pressed());
    // Sliding off clears pressed but does not end the press, as sliding back shows it again
    // without a new touch.
    Touch(true, kNothing);
    EXPECT_FALSE(play->pressed());
    Touch(true, kPlayOnly);
    EXPECT_TRUE(play->pressed());
    // No touch event is queued after this, so pressed has to drop while the finger is still down
    // over the button.
    play->interactable = false;
    game.Frames(1);
    EXPECT_FALSE(play->pressed());
}

}  // namespace
