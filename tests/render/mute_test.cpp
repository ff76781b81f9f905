#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/sound/SoundCues.h"
#include "app/window/GlWindow.h"
#include "app/window/MuteButton.h"
#include "app/window/PointerInput.h"
#include "flow/TapToStartPrueba.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EventRegistry.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "render/SdlEvents.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

// The window's size when it opens, and so the screenshot's.
constexpr int kWindowWidth = GlWindow::kDefaultWidth;
constexpr int kWindowHeight = GlWindow::kDefaultHeight;
// Where a tap starts the race: the middle of the course, far from every button.
constexpr glm::vec2 kElsewhere{540.0f, 1000.0f};

enum class Source { Finger, Mouse, Space };

const char* NameOf(Source source) {
    constexpr const char* kNames[] = {"finger", "mouse", "space bar"};
    return kNames[static_cast<int>(source)];
}

// A frame point in that window, whose pixels are half the frame's, from the top.
glm::ivec2 WindowPoint(glm::vec2 frame) {
    return {static_cast<int>(frame.x * 0.5f),
            static_cast<int>((RectTransform::kFrameHeight - frame.y) * 0.5f)};
}

// A press and a release at one place, as SDL delivers them: a touch comes with the mouse
// events SDL makes up from it, and the space bar presses where the mouse rests.
std::vector<SDL_Event> Tap(Source source, glm::vec2 frame) {
    const glm::ivec2 at = WindowPoint(frame);
    const float x = static_cast<float>(at.x) / kWindowWidth;
    const float y = static_cast<float>(at.y) / kWindowHeight;
    switch (source) {
        case Source::Finger:
            return {Finger(SDL_FINGERDOWN, 1, x, y),
                    Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERUP, 1, x, y),
                    Mouse(SDL_MOUSEBUTTONUP, at.x, at.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)};
        case Source::Mouse:
            return {Mouse(SDL_MOUSEMOTION, at.x, at.y), Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y),
                    Mouse(SDL_MOUSEBUTTONUP, at.x, at.y)};
        case Source::Space:
            return {Mouse(SDL_MOUSEMOTION, at.x, at.y), Key(SDL_KEYDOWN, SDLK_SPACE),
                    Key(SDL_KEYUP, SDLK_SPACE)};
    }
    return {};
}

// The window's loop as far as the mute switch goes: game events reach the switch, each SDL
// event goes to the switch first and, unless it keeps it, on to the game's touch; after every
// frame the switch looks at the scene.
class FrontEnd {
  public:
    explicit FrontEnd(TestGame& game) : mute(cues), game_(game) {
        pointer.SetWindowSize(kWindowWidth, kWindowHeight);
        EventBase::SetTraceSink([this](std::string_view event, std::string_view) {
            if (event == TapToStartPrueba::iniciarCarrera.Name()) ++raceStarts;
        });
        mute.Observe(game_.engine);
    }
    ~FrontEnd() { EventBase::SetTraceSink(nullptr); }
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    void Send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            if (mute.Handle(event, pointer)) continue;
            if (auto touch = pointer.Translate(event, Time::time)) {
                game_.engine.input().Queue(*touch);
            }
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game_.Frames(1);
            touchesSeen += Input::GetTouchDown() ? 1 : 0;
            mute.Observe(game_.engine);
        }
    }

    SoundCues cues;
    MuteButton mute;
    PointerInput pointer;
    int raceStarts = 0;
    int touchesSeen = 0;

  private:
    TestGame& game_;
};

class Mute : public ::testing::Test {
  protected:
    // Settings in memory only, with the sound on, unless a test opens a store.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    static fs::path FreshFolder(const std::string& what) {
        const fs::path dir = fs::path(::testing::TempDir()) /
                             ("carrera-mute-" + what + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir;
    }
    static std::string StartLevel(TestGame& game, int level) {
        std::string error = game.engine.LoadBuild();
        return error.empty() ? game.engine.LoadSceneNow(level) : error;
    }
};

TEST_F(Mute, APressOnTheButtonTogglesTheSoundAndNeverReachesTheGame) {
    enum Where { kOnIt, kJustBeside, kFarAway };
    struct Case {
        bool raceOn;
        Source source;
        Where where;
    };
    const Case cases[] = {
        {false, Source::Finger, kOnIt},    {false, Source::Mouse, kOnIt},
        {false, Source::Space, kOnIt},     {false, Source::Finger, kJustBeside},
        {false, Source::Finger, kFarAway}, {false, Source::Mouse, kFarAway},
        {true, Source::Finger, kOnIt},     {true, Source::Mouse, kOnIt},
        {true, Source::Finger, kFarAway},
    };
    // Just beside: below the button, out of its reach, above the tap-to-start sign.
    const glm::vec2 places[] = {MuteButton::kCentre,
                                MuteButton::kCentre - glm::vec2(0.0f, MuteButton::kReach + 8.0f),
                                kElsewhere};
    const char* const placeNames[] = {" on the button", " just beside it", " far from it"};
    for (const Case& c : cases) {
        const std::string what = std::string(NameOf(c.source)) + placeNames[c.where] +
                                 (c.raceOn ? " during the race" : " on the start screen");
        Prefs::Close();
        TestGame game;
        ASSERT_EQ(StartLevel(game, 1), "");
        FrontEnd front(game);
        ASSERT_TRUE(front.mute.shown()) << what;
        if (c.raceOn) {
            front.Send(Tap(Source::Finger, kElsewhere));
            front.Frames(60);
            ASSERT_EQ(front.raceStarts, 1) << what;
            ASSERT_TRUE(front.mute.shown()) << what << ": it stays up through the race";
            front.touchesSeen = 0;
        }
        front.Send(Tap(c.source, places[c.where]));
        front.Frames(60);

        // The space bar has no place of its own: it is always the game's finger.
        const bool toggles = c.where == kOnIt && c.source != Source::Space;
        EXPECT_EQ(front.cues.muted(), toggles) << what;
        EXPECT_EQ(Prefs::GetInt("sonido", -1), toggles ? 0 : -1) << what;
        EXPECT_EQ(front.touchesSeen, toggles ? 0 : 1) << what;
        EXPECT_EQ(front.raceStarts, c.raceOn || !toggles ? 1 : 0) << what;
        EXPECT_TRUE(front.mute.shown()) << what;
    }
}

TEST_F(Mute, TheChoiceOutlivesARestartOfTheFrontEndAndTheMKeyIsTheSameSwitch) {
    const fs::path dir = FreshFolder("restart");
    const auto run = [&](const std::vector<SDL_Event>& events) {
        Prefs::Open(dir);
        TestGame game;
        EXPECT_EQ(StartLevel(game, 1), "");
        FrontEnd front(game);
        const bool mutedAtStart = front.cues.muted();
        std::optional<SpeakerIcon> icon = front.mute.icon();
        EXPECT_TRUE(icon && icon->muted == mutedAtStart) << "the icon shows the stored choice";
        front.Send(events);
        front.Frames(1);
        icon = front.mute.icon();
        EXPECT_TRUE(icon && icon->muted == front.cues.muted()) << "the icon follows the switch";
        Prefs::Close();
        return mutedAtStart;
    };
    EXPECT_FALSE(run(Tap(Source::Finger, MuteButton::kCentre)));
    EXPECT_TRUE(run({Key(SDL_KEYDOWN, SDLK_m), Key(SDL_KEYUP, SDLK_m)}));
    EXPECT_FALSE(run(Tap(Source::Mouse, MuteButton::kCentre)));
    EXPECT_TRUE(run({}));
    fs::remove_all(dir);
}

TEST_F(Mute, TheButtonIsUpOnEveryLevelFromItsStartScreenThroughItsRaceAndNotOnTheBootScene) {
    TestGame game;
    ASSERT_EQ(StartLevel(game, 0), "");
    FrontEnd front(game);
    front.Frames(1);
    EXPECT_FALSE(front.mute.shown()) << "the boot scene has no start screen";
    const auto startScreen = [&](int level, const char* how) {
        game.engine.RequestScene(level);
        front.Frames(1);
        ASSERT_EQ(game.engine.ActiveScene(), level);
        EXPECT_TRUE(front.mute.shown()) << "level " << level << how;
        front.Send(Tap(Source::Finger, kElsewhere));
        front.Frames(60);
        EXPECT_TRUE(front.mute.shown()) << "level " << level << how << ", once the race is on";
    };
    for (int level : ShippedLevels())
        startScreen(level, "");
    startScreen(1, " tried again");
    game.engine.RequestScene(0);
    front.Frames(1);
    EXPECT_FALSE(front.mute.shown());
}

// The real program's offscreen picture, as RGBA from the top-left.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // A point of the 1080x1920 frame, from the bottom-left.
    glm::vec3 AtFrame(glm::vec2 frame) const {
        const glm::ivec2 at = WindowPoint(frame);
        const unsigned char* p = &pixels[(static_cast<std::size_t>(at.y) * width + at.x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Picture Screenshot(const fs::path& data, const std::string& args) {
    const fs::path file = data / "shot.png";
    // The GL driver leaves a few blocks behind when the program closes its window at exit (the
    // reason OffscreenGl never closes its own); the leak checker of a sanitizer build would fail
    // the run on them, and the picture is what is checked here.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(CARRERA_BINARY) +
                                " --data-dir " + data.string() + " --screenshot " + file.string() +
                                " " + args + " >/dev/null 2>&1";
    Picture picture;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) {
        ADD_FAILURE() << "no picture from " << command;
        return picture;
    }
    picture.pixels.assign(pixels, pixels + picture.width * picture.height * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(picture.width, kWindowWidth);
    EXPECT_EQ(picture.height, kWindowHeight);
    return picture;
}

bool White(const glm::vec3& pixel) {
    return glm::all(glm::greaterThan(pixel, glm::vec3(0.85f)));
}

TEST_F(Mute, TheScreenshotShowsTheSpeakerOnTheStartScreenAndDuringTheRace) {
    // Spots of the icon, in its radius from its centre: the speaker's box, the outer sound wave
    // and the middle of the cross (between the waves, so bare disc when the sound is on).
    const auto spot = [](float x, float y) {
        return MuteButton::kCentre + glm::vec2(x, y) * MuteButton::kRadius;
    };
    const glm::vec2 box = spot(-0.37f, 0.0f);
    const glm::vec2 wave = spot(0.46f, 0.0f);
    const glm::vec2 cross = spot(0.33f, 0.0f);
    const glm::vec2 disc = spot(0.0f, 0.72f);
    const std::string win = TestGame::Fixture("win/level1.input").string();
    const struct {
        const char* what;
        std::string args;
        bool muted;
        bool shown;
    } cases[] = {
        {"start screen", "--level 1 --at 1", false, true},
        {"start screen, muted", "--level 1 --at 1", true, true},
        {"the first level's start screen, after the boot scene", "--at 2", false, true},
        {"race on", "--level 1 --at 10 --input " + win, false, true},
    };
    for (const auto& c : cases) {
        const fs::path data = FreshFolder("shot");
        Prefs::Open(data);
        Prefs::SetInt("sonido", c.muted ? 0 : 1);
        Prefs::Close();
        const Picture picture = Screenshot(data, c.args);
        if (picture.pixels.empty()) continue;
        EXPECT_EQ(White(picture.AtFrame(box)), c.shown) << c.what;
        EXPECT_EQ(White(picture.AtFrame(wave)), c.shown && !c.muted) << c.what;
        EXPECT_EQ(White(picture.AtFrame(cross)), c.shown && c.muted) << c.what;
        EXPECT_FALSE(White(picture.AtFrame(disc))) << c.what;
        // Without the icon two points so close show the same scene behind.
        const float contrast = glm::length(picture.AtFrame(box) - picture.AtFrame(disc));
        if (c.shown) {
            EXPECT_GT(contrast, 0.5f) << c.what;
        } else {
            EXPECT_LT(contrast, 0.25f) << c.what;
        }
        fs::remove_all(data);
    }
}

}  // namespace
