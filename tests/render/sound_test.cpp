/*
 * Checks which sounds the game asks for and what samples come out. SoundCues takes events by name,
 * directly or through the trace sink, and finds starting effects and pressed buttons when Observe
 * is called after a frame; the tests compare its played() list. The last tests go below it, to the
 * samples Synth makes and to how SoundOutput mixes them. The mute choice lives in Prefs and the
 * trace sink is global, so both have to be put back between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/ScriptedInput.h"
#include "app/sound/SoundCues.h"
#include "app/sound/SoundOutput.h"
#include "app/sound/Synth.h"
#include "core/ValoresEstaticos.h"
#include "finales/Bailarines.h"
#include "finales/Piscina.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/view/ParticleSystem.h"
#include "player/Jugador.h"
#include "player/JugadorPrueba.h"
#include "player/MovJugadorPrueba.h"
#include "rivals/Enemigos.h"
#include "rivals/EnemigosPrueba.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"
#include "ui/Dinero.h"

namespace {

using Cues = std::vector<SoundCue>;

// The cue's value is the index, so the names must stand in the order of the enum, with one for
// each cue. A cue added without a name would read past the end of the array.
const char* NameOf(SoundCue cue) {
    constexpr const char* kNames[] = {"Knockdown", "Explosion", "Money",  "Button", "Slide",
                                      "Splash",    "Confetti",  "Win",    "Loss",   "Finish",
                                      "Results",   "Fill",      "Unlock", "Claim"};
    return kNames[static_cast<std::size_t>(cue)];
}

// Joins the names with single spaces, as in "Win Results Fill", to make failures readable. An
// empty list gives an empty string, which is how the tests write "nothing was heard".
std::string Describe(const Cues& cues) {
    std::string text;
    for (SoundCue cue : cues)
        text += std::string(text.empty() ? "" : " ") + NameOf(cue);
    return text;
}

// Each test starts from settings in memory only, with the sound on.
class Sound : public ::testing::Test {
  protected:
    // Closing on both sides drops a mute choice left by one test before the next one reads it.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    TestGame game;
};

TEST_F(Sound, GameEventsSoundTheirCuesAndOthersNothing) {
    struct Case {
        std::string event;
        std::optional<SoundCue> cue;
    };
    // The names come from the events themselves, so a renamed event cannot go silent unnoticed.
    const std::vector<Case> cases = {
        {JugadorPrueba::golpeObstaculo.Name(), SoundCue::Knockdown},
        {Dinero::dineroRecogido.Name(), SoundCue::Money},
        {MovJugadorPrueba::seTiraPorElTobogan.Name(), SoundCue::Slide},
        {MovJugadorPrueba::onLlegoPiscina.Name(), SoundCue::Splash},
        {Piscina::terminoNivel.Name(), SoundCue::Win},
        {Bailarines::terminoNivel.Name(), SoundCue::Win},
        {EnemigosPrueba::llegoAlaMeta.Name(), SoundCue::Loss},
        {Enemigos::llegoAlaMeta.Name(), SoundCue::Loss},
        {Jugador::llegoMeta.Name(), SoundCue::Finish},
        {Bailarines::porcentaje.Name(), SoundCue::Fill},
        {JugadorPrueba::cambiarCamara.Name(), std::nullopt},
        {MovJugadorPrueba::salioDelTobogan.Name(), std::nullopt},
        {"Dinero.dineroRecogid", std::nullopt},
        {"", std::nullopt},
    };
    // Two cases have no event behind them: a name one letter short, which shows that the whole
    // name must match, and an empty one.
    for (const Case& c : cases) {
        // A new service for each case, because no frame passes between them: a shared one would
        // drop the second Win as a repeat.
        SoundCues cues;
        cues.OnEvent(c.event);
        EXPECT_EQ(Describe(cues.played()), c.cue ? NameOf(*c.cue) : "") << c.event;
    }
}

TEST_F(Sound, ARaisedEventReachesTheCuesThroughTheTrace) {
    SoundCues cues;
    EventBase::SetTraceSink(
        [&cues](std::string_view event, std::string_view) { cues.OnEvent(event); });
    Dinero::dineroRecogido.Raise(5);
    // The sink holds a reference to the local cues, so it is taken away before they go out of
    // scope.
    EventBase::SetTraceSink(nullptr);
    EXPECT_EQ(cues.played(), Cues{SoundCue::Money});
}

// In the first half the second Money falls in the same frame and is dropped, Knockdown is a
// different cue and passes, and Money counts again one frame later.
TEST_F(Sound, ACueSoundsOncePerFrameAndAnEndingOncePerFinish) {
    SoundCues cues;
    game.Frames(1);
    cues.Play(SoundCue::Money);
    cues.Play(SoundCue::Money);
    cues.Play(SoundCue::Knockdown);
    game.Frames(1);
    cues.Play(SoundCue::Money);
    EXPECT_EQ(cues.played(), (Cues{SoundCue::Money, SoundCue::Knockdown, SoundCue::Money}));

    // Rivals arriving one after another, then the player's own finish: one ending is heard.
    SoundCues endings;
    endings.Play(SoundCue::Loss);
    game.Frames(30);
    endings.Play(SoundCue::Loss);
    endings.Play(SoundCue::Win);
    // The Win right after the second Loss was dropped, as a win and a loss share one limit. After
    // 3.1 more seconds the next ending is a new one and is heard.
    game.RunUntil(Time::time + 3.1);
    endings.Play(SoundCue::Win);
    EXPECT_EQ(endings.played(), (Cues{SoundCue::Loss, SoundCue::Win}));
}

TEST_F(Sound, MutedCuesAreSilentAndTheChoiceOutlivesTheService) {
    {
        SoundCues cues;
        EXPECT_FALSE(cues.muted());
        cues.SetMuted(true);
        cues.OnEvent(JugadorPrueba::golpeObstaculo.Name());
        cues.Play(SoundCue::Win);
        EXPECT_TRUE(cues.played().empty());
    }
    // Built after the first service is gone, so it can know about the mute only through Prefs.
    SoundCues next;
    EXPECT_TRUE(next.muted());
    next.ToggleMuted();
    next.OnEvent(JugadorPrueba::golpeObstaculo.Name());
    EXPECT_EQ(next.played(), Cues{SoundCue::Knockdown});
    // The stored value is 1 when sound is on. The default of -1 tells a key that was never written
    // from a stored choice.
    EXPECT_EQ(Prefs::GetInt("sonido", -1), 1);
}

TEST_F(Sound, MutedNothingComesOutOfTheOutputAndUnmutedTheMusicIsBack) {
    // Mixes the next half second and reports whether any sample differs from zero. Each call moves
    // the output on, so the calls below hear successive stretches.
    const auto loud = [](SoundOutput& output) {
        std::vector<float> out(Synth::kSampleRate / 2);
        output.Mix(out.data(), static_cast<int>(out.size()));
        return std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; });
    };
    SoundOutput output;
    SoundCues cues(&output);
    EXPECT_TRUE(loud(output)) << "the music plays from the start";
    cues.SetMuted(true);
    cues.OnEvent(JugadorPrueba::golpeObstaculo.Name());
    cues.Play(SoundCue::Win);
    // The buffer has to be all zeros, so this covers the music as well as the two cues asked for
    // while muted.
    EXPECT_FALSE(loud(output));
    {
        SoundOutput later;
        // The constructor has to pass the stored mute on to its output, since nobody calls
        // SetMuted on this one.
        SoundCues again(&later);
        EXPECT_FALSE(loud(later)) << "a game started muted stays silent";
    }
    cues.ToggleMuted();
    EXPECT_TRUE(loud(output));
}

TEST_F(Sound, TheMuteChoiceIsKeptInTheStoredSettings) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "carrera_sound_prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Prefs::Open(dir);
    // The temporary service is gone at the end of the statement, and Close then drops the settings
    // held in memory. What the reopened folder gives back below must have come from disk.
    SoundCues(nullptr).SetMuted(true);
    Prefs::Close();
    EXPECT_FALSE(SoundCues().muted());  // only the store remembers it
    Prefs::Open(dir);
    EXPECT_TRUE(SoundCues().muted());
    Prefs::Close();
    std::filesystem::remove_all(dir);
}

// Only the start of an effect counts: it lasts 2 seconds and is observed on ten frames in a row,
// yet one cue is expected. The Splash preset stays silent here, as that cue comes from the event
// of reaching the pool.
TEST_F(Sound, ExplosionsAndConfettiSoundWhenTheyBeginToPlay) {
    struct Case {
        ParticlePreset preset;
        Cues heard;
    };
    const std::vector<Case> cases = {
        {ParticlePreset::Explosion, {SoundCue::Explosion}},
        {ParticlePreset::Confetti, {SoundCue::Confetti}},
        {ParticlePreset::Hit, {}},
        {ParticlePreset::Splash, {}},
    };
    for (const Case& c : cases) {
        TestGame local;
        SoundCues cues;
        auto* effect = local.engine.CreateObject("fx")->AddComponent<ParticleSystem>();
        effect->preset = c.preset;
        effect->duration = 2.0f;
        for (int frame = 0; frame < 10; ++frame) {
            local.Frames(1);
            cues.Observe(local.engine);
        }
        EXPECT_EQ(cues.played(), c.heard) << static_cast<int>(c.preset);
    }
}

// The three explosions are the first start, a second Play on the same component, and a new
// component after the old one was destroyed. Observe also runs while no effect exists, so the new
// one must count as new even if it lands at the old address.
TEST_F(Sound, AnEffectPlayedAgainOrCopiedAnewSoundsAgain) {
    SoundCues cues;
    auto* first = game.engine.CreateObject("boom")->AddComponent<ParticleSystem>();
    first->preset = ParticlePreset::Explosion;
    game.Frames(1);
    cues.Observe(game.engine);
    // Without a frame in between, the second explosion would be dropped by the limit of one cue
    // per frame.
    game.Frames(1);
    first->Play();
    cues.Observe(game.engine);
    game.engine.Destroy(&first->gameObject());
    game.Frames(1);
    cues.Observe(game.engine);
    auto* second = game.engine.CreateObject("boom2")->AddComponent<ParticleSystem>();
    second->preset = ParticlePreset::Explosion;
    game.Frames(1);
    cues.Observe(game.engine);
    EXPECT_EQ(cues.played(), (Cues{SoundCue::Explosion, SoundCue::Explosion, SoundCue::Explosion}));
}

TEST_F(Sound, AButtonSoundsWhenItFires) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;  // press, moves while held, release
        bool heard;
    };
    // Must lie on the button that the fixture places, and offButton outside it.
    const glm::vec2 onButton{540, 960};
    const glm::vec2 offButton{100, 100};
    const std::vector<Case> cases = {
        {"tap on the button", {onButton, onButton}, true},
        {"held, then released on it", {onButton, onButton, onButton, onButton}, true},
        {"slid off before the release", {onButton, offButton, offButton}, false},
        {"tap beside it", {offButton, offButton}, false},
    };
    for (const Case& c : cases) {
        TestGame local;
        ASSERT_EQ(local.LoadFixture("sound/button.json"), "");
        SoundCues cues;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            // Only the last point is a release. A path of two is a press and a release, and a path
            // of three has one move while held in between. Each point gets its own frame.
            const bool held = i + 1 < c.path.size();
            local.engine.input().Queue(
                TouchEvent{local.frame() * TestGame::kFrame, held, c.path[i]});
            local.Frames(1);
            cues.Observe(local.engine);
        }
        // One more frame, so that a sound following the release by a frame is still caught, as is
        // one that should not be there.
        local.Frames(1);
        cues.Observe(local.engine);
        EXPECT_EQ(cues.played(), c.heard ? Cues{SoundCue::Button} : Cues{}) << c.what;
    }
}

// The first level won from its winning script, every frame heard as the window hears it, and
// then, when the claim button is up, a tap on it.
struct Ending {
    const char* what;
    // Put into the unlock progress before the race. The win adds a fifth of the bar, so 0 ends at
    // 20 and 80 ends at 100, which brings up the claim.
    int progressBefore;
    // Starts at Win, because the test cuts off whatever was heard before it.
    Cues heard;
};

class LevelEnding : public ::testing::TestWithParam<Ending> {
  protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }
};

TEST_P(LevelEnding, TheResultsScreenSoundsEachPartAsItComesUp) {
    TestGame game;
    ASSERT_EQ(game.engine.LoadBuild(), "");
    ASSERT_EQ(game.engine.LoadSceneNow(1), "");
    ValoresEstaticos::ProgresoDesbloqueo = GetParam().progressBefore;
    ScriptedInput script;
    ASSERT_EQ(script.Load(WinningInput(1).string()), "");
    for (const TouchEvent& event : script.events())
        game.engine.input().Queue(event);
    SoundCues cues;
    EventBase::SetTraceSink(
        [&cues](std::string_view event, std::string_view) { cues.OnEvent(event); });
    // Takes a moment in game time, not a length, so waiting half a second is written as the
    // current time plus 0.5. Each frame is observed, or the start of a short effect could be
    // missed.
    const auto play = [&](double until) {
        while (Time::time < until) {
            game.Frames(1);
            cues.Observe(game.engine);
        }
    };
    play(45.0);
    const GameObject* claim = game.engine.Find("claim");
    // With the bar only partly full there is no claim to press, and the tap is skipped. If it
    // failed to show in the full case, the missing Claim cue would fail the comparison below.
    if (claim != nullptr && claim->activeInHierarchy()) {
        // Taken before the tap, since the object belongs to a level that the claim replaces.
        const glm::vec2 at = claim->GetComponent<RectTransform>()->ScreenRect().center();
        // The winning finger may still be down from the race: lift it before the tap.
        game.engine.input().Queue(TouchEvent{Time::time, false, at});
        game.engine.input().Queue(TouchEvent{Time::time + 0.05, true, at});
        game.engine.input().Queue(TouchEvent{Time::time + 0.1, false, at});
        // The claim loads the next level: nothing of its start may sound like the results.
        play(Time::time + 0.5);
    }
    EventBase::SetTraceSink(nullptr);
    // What the race itself sounds (bills, the slide, the splash) comes before the ending.
    Cues ending;
    // Turns true at the first Win and stays so, which keeps that Win and all that follows. Money,
    // Slide, Splash, Win, Results becomes Win, Results. Without a win the list stays empty and the
    // comparison fails.
    bool won = false;
    for (SoundCue cue : cues.played()) {
        won = won || cue == SoundCue::Win;
        if (won) ending.push_back(cue);
    }
    EXPECT_EQ(Describe(ending), Describe(GetParam().heard)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(FirstLevel, LevelEnding,
                         ::testing::Values(Ending{"a fifth of the bar",
                                                  0,
                                                  {SoundCue::Win, SoundCue::Results,
                                                   SoundCue::Fill}},
                                           Ending{"the bar full: the claim shows and is pressed",
                                                  80,
                                                  {SoundCue::Win, SoundCue::Results, SoundCue::Fill,
                                                   SoundCue::Unlock, SoundCue::Claim}}));

// Goes through the cues by number, so a new one is checked without being added here. The peak must
// lie above 0.3 to be heard and at most at 1, which is full scale. First and last samples near
// zero avoid a click where the sound starts or stops.
TEST(SoundSynth, EverySoundIsAudibleUnclippedAndStartsAndEndsQuietly) {
    for (std::size_t i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const std::vector<float> samples = Synth::Make(cue);
        // Stops here when there are no samples, as front and back need at least one.
        ASSERT_FALSE(samples.empty()) << NameOf(cue);
        float peak = 0.0f;
        for (float sample : samples)
            peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.3f) << NameOf(cue);
        EXPECT_LE(peak, 1.0f) << NameOf(cue);
        EXPECT_LT(samples.size(), static_cast<std::size_t>(2 * Synth::kSampleRate)) << NameOf(cue);
        EXPECT_LT(std::fabs(samples.front()), 0.05f) << NameOf(cue);
        EXPECT_LT(std::fabs(samples.back()), 0.05f) << NameOf(cue);
    }
    const std::vector<float> music = Synth::MusicLoop();
    ASSERT_GT(music.size(), static_cast<std::size_t>(Synth::kSampleRate));
    // Where the loop joins itself there is no jump to click.
    EXPECT_LT(std::fabs(music.back() - music.front()), 0.02f);
}

TEST(SoundMix, APlayedCueComesOutOnceAndTheMusicRepeats) {
    SoundOutput output;
    const std::vector<float> button = Synth::Make(SoundCue::Button);
    output.Play(SoundCue::Button);
    // Filled with ones, so the zeros expected in the last 100 samples must have been written by
    // Mix. They also show that the cue is not repeated.
    std::vector<float> out(button.size() + 100, 1.0f);
    output.Mix(out.data(), static_cast<int>(out.size()));
    // Exact equality: a cue playing alone goes through the mix unchanged.
    EXPECT_TRUE(std::equal(button.begin(), button.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(button.size()), out.end(),
                            [](float s) { return s == 0.0f; }));

    const std::vector<float> music = Synth::MusicLoop();
    output.SetMusic(true);
    std::vector<float> loop(music.size() + 1000);
    output.Mix(loop.data(), static_cast<int>(loop.size()));
    // The sample one loop length in must be the first one again, and so on for 1000 samples, so
    // the music restarts with no gap or lost sample.
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(loop[music.size() + i], loop[i]) << i;
    // A silent output would pass the comparison above just as well.
    EXPECT_TRUE(std::any_of(loop.begin(), loop.end(), [](float s) { return s != 0.0f; }));
}

TEST(SoundMix, EverythingAtOnceStaysInRange) {
    SoundOutput output;
    output.SetMusic(true);
    // Three of each cue on top of the music. Their plain sum could go far past full scale, as each
    // one alone peaks above 0.3, so the mix has to hold it within the range. A sample that is not
    // a number fails the check too, since both comparisons are false for it.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < kSoundCueCount; ++i)
            output.Play(static_cast<SoundCue>(i));
    }
    std::vector<float> out(Synth::kSampleRate);
    output.Mix(out.data(), static_cast<int>(out.size()));
    for (float sample : out)
        ASSERT_TRUE(sample >= -1.0f && sample <= 1.0f);
}

}  // namespace
