#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/headless/ScriptedInput.h"
#include "app/sound/SoundCues.h"
#include "app/window/EventHook.h"
#include "core/ValoresEstaticos.h"
#include "obstacles/EmpujarCuadrado.h"
#include "obstacles/LanzarBala.h"
#include "obstacles/Martillo.h"
#include "obstacles/ObstaculoShake.h"
#include "obstacles/Pendulo.h"
#include "obstacles/PenduloVariante.h"
#include "obstacles/Piston.h"
#include "obstacles/RotarAspas.h"
#include "obstacles/RotarObstaculo.h"
#include "obstacles/SemiDona.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/view/Animator.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "render/BootScreen.h"
#include "render/FrameCapture.h"
#include "render/MoneyFlight.h"
#include "render/OffscreenGl.h"
#include "render/Renderer.h"
#include "render/WindUp.h"
#include "support/EventLog.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"
#include "ui/Dinero.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A pixel counts as changed when its colour moved this far (RGB, 0..1 each).
constexpr float kChanged = 0.25f;

float Difference(const FrameCapture& a, const FrameCapture& b, int x, int y) {
    return glm::length(glm::vec3(a.At(x, y) - b.At(x, y)));
}

// The pixels (every second one each way) where two pictures differ.
std::vector<int> Differing(const FrameCapture& a, const FrameCapture& b, float threshold) {
    std::vector<int> out;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            if (Difference(a, b, x, y) > threshold) out.push_back(y * a.width() + x);
        }
    }
    return out;
}

// The largest share of the screen one colour takes, colours told apart in steps of an eighth.
double LargestColourShare(const FrameCapture& picture) {
    std::map<int, int> bins;
    int samples = 0;
    for (int y = 0; y < picture.height(); y += 6) {
        for (int x = 0; x < picture.width(); x += 6) {
            const glm::ivec3 c(glm::vec3(picture.At(x, y)) * 7.99f);
            ++bins[c.r * 64 + c.g * 8 + c.b];
            ++samples;
        }
    }
    int largest = 0;
    for (const auto& [bin, count] : bins)
        largest = std::max(largest, count);
    return static_cast<double>(largest) / samples;
}

bool IsObstacle(const GameObject& object) {
    return object.GetComponent<Piston>() || object.GetComponent<RotarAspas>() ||
           object.GetComponent<Pendulo>() || object.GetComponent<PenduloVariante>() ||
           object.GetComponent<Martillo>() || object.GetComponent<EmpujarCuadrado>() ||
           object.GetComponent<RotarObstaculo>() || object.GetComponent<SemiDona>() ||
           object.GetComponent<ObstaculoShake>() || object.GetComponent<LanzarBala>();
}

bool Under(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

// A shipped scene drawn offscreen as a player sees it, the renderer following the scene frame by
// frame as the window's does.
template <typename Param>
class Drawn : public ::testing::TestWithParam<Param> {
  protected:
    void Open(int scene) {
        ASSERT_EQ(OffscreenGl::Open(), "");
        ASSERT_EQ(renderer.Init(), "");
        ASSERT_EQ(game.engine.LoadBuild(), "");
        ASSERT_EQ(game.engine.LoadSceneNow(scene), "");
    }
    void TearDown() override { Prefs::Close(); }

    // Queues the finger of a scripted input file, as the headless program plays it.
    void PlayScript(const std::filesystem::path& file) {
        ScriptedInput script;
        ASSERT_EQ(script.Load(file.string()), "");
        for (const TouchEvent& event : script.events())
            game.engine.input().Queue(event);
    }

    // `dt` 0 draws the same moment again without moving the figures on.
    FrameCapture Draw(float dt = kFrame) {
        renderer.Render(game.engine, OffscreenGl::kWidth, OffscreenGl::kHeight, dt);
        return FrameCapture::Read(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }
    void Step() {
        game.Frames(1);
        renderer.Animate(game.engine, kFrame);
    }
    // Draws with the chosen renderers switched off, then puts them back.
    FrameCapture DrawWithout(const std::function<bool(const GameObject&)>& hide) {
        std::vector<MeshRenderer*> off;
        for (const auto& object : game.engine.objects()) {
            if (!hide(*object)) continue;
            for (const auto& component : object->components()) {
                auto* shape = dynamic_cast<MeshRenderer*>(component.get());
                if (shape != nullptr && shape->enabled()) {
                    shape->SetEnabled(false);
                    off.push_back(shape);
                }
            }
        }
        FrameCapture picture = Draw(0.0f);
        for (MeshRenderer* shape : off)
            shape->SetEnabled(true);
        return picture;
    }

    TestGame game;
    Renderer renderer;
};

// A shipped level played from its winning script, drawn offscreen as a player sees it.
class LevelFeel : public Drawn<int> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
        ASSERT_NO_FATAL_FAILURE(PlayScript(WinningInput(GetParam())));
        runner = game.engine.Find("Jugador");
        ASSERT_NE(runner, nullptr);
    }
    bool Racing() const {
        const bool started = events.Count("TapToStartPrueba.iniciarCarrera") > 0 ||
                             events.Count("Intro.inicioCarrera") > 0;
        const bool over = events.Count("MovJugadorPrueba.seTiraPorElTobogan") > 0 ||
                          events.Count("Jugador.llegoMeta") > 0 ||
                          events.Count("Bailarines.terminoNivel") > 0 ||
                          events.Count("EnemigosPrueba.llegoAlaMeta") > 0;
        return started && !over && Time::time > 1.5;
    }
    // Of the couple's own pixels (what it shows with nothing else drawn), the share that
    // something else covers in the full picture.
    double CoupleHidden(const FrameCapture& full) {
        const FrameCapture alone =
            DrawWithout([this](const GameObject& o) { return !Under(o, *runner); });
        const FrameCapture empty = DrawWithout([](const GameObject&) { return true; });
        const std::vector<int> couple = Differing(alone, empty, 0.1f);
        if (couple.size() < 100) return 0.0;
        int covered = 0;
        for (int at : couple) {
            const int x = at % full.width();
            const int y = at / full.width();
            if (Difference(full, alone, x, y) > kChanged + 0.1f) ++covered;
        }
        return static_cast<double>(covered) / couple.size();
    }

    EventLog events;
    GameObject* runner = nullptr;
};

TEST_P(LevelFeel, NoColourFillsTheScreenAndNothingHidesTheCoupleDuringTheRace) {
    // Every fifth of a second of the race, and the moments a blade once filled the lens.
    std::vector<double> extra = {11.95, 11.967};
    int checked = 0;
    while (Time::time < 70.0 && (Time::time < 3.0 || Racing() || checked == 0)) {
        Step();
        const double t = Time::time;
        const bool sample = std::fmod(t + 1e-6, 0.2) < kFrame - 1e-6 ||
                            std::any_of(extra.begin(), extra.end(),
                                        [t](double e) { return std::abs(e - t) < kFrame / 2; });
        if (!Racing() || !sample) continue;
        ++checked;
        const FrameCapture full = Draw(0.0f);
        EXPECT_LE(LargestColourShare(full), 0.6) << "at " << t << " s";
        EXPECT_LE(CoupleHidden(full), 0.3) << "at " << t << " s";
    }
    EXPECT_GT(checked, 20);
}

// The highest point of an object's shapes, wherever it is in its motion now.
float TopOf(const GameObject& root) {
    std::vector<MeshRenderer*> shapes;
    root.GetComponentsInChildren(shapes);
    float top = -1e9f;
    for (const MeshRenderer* shape : shapes) {
        const GameObject& o = shape->gameObject();
        top = std::max(top, o.transform.position().y +
                                0.5f * shape->size.y * std::abs(o.transform.lossyScale().y));
    }
    return top;
}

TEST_P(LevelFeel, EveryObstacleIsOnScreenASecondBeforeTheRunnerGetsThere) {
    struct Watched {
        GameObject* obstacle;
        bool checked = false;
        bool seen = false;
        double at = 0.0;
        // The highest its shapes reached, and the course's height under it.
        float top = -1e9f;
        float ground = 1e9f;
    };
    std::vector<Watched> watched;
    for (const auto& object : game.engine.objects()) {
        // A cannon stands beside the course: what the runner meets is its ball.
        if (IsObstacle(*object) && object->GetComponent<LanzarBala>() == nullptr)
            watched.push_back({object.get()});
    }
    ASSERT_FALSE(watched.empty());
    const float speed = runner->GetComponent<PathFollower>()->speed;
    while (Time::time < 70.0 && (Time::time < 3.0 || Racing())) {
        Step();
        const glm::vec3 at = runner->transform.position();
        for (Watched& w : watched) {
            const glm::vec3 place = w.obstacle->transform.position();
            w.top = std::max(w.top, TopOf(*w.obstacle));
            if (std::abs(at.z - place.z) < 0.5f) w.ground = std::min(w.ground, at.y);
            const float ahead = at.z - place.z;
            if (w.checked || !Racing() || ahead > speed * 1.0f || ahead < 0.0f) continue;
            w.checked = true;
            w.at = Time::time;
            // The obstacle with what stands at its place without a part in the game (its
            // housing, its post).
            const auto part = [&](const GameObject& o) {
                const GameObject* root = &o;
                while (root->parent() != nullptr)
                    root = root->parent();
                const glm::vec3 p = root->transform.position();
                return Under(o, *w.obstacle) ||
                       (std::abs(p.x - place.x) < 0.5f && std::abs(p.z - place.z) < 0.5f &&
                        root->components().empty());
            };
            const FrameCapture full = Draw(0.0f);
            w.seen = Differing(full, DrawWithout(part), 0.1f).size() > 20;
        }
    }
    for (const Watched& w : watched) {
        // Beside the couple's lane and never run past, or sunk under the course where it
        // swells before the slide: out of the runner's way, so nothing to read.
        if (!w.checked || w.top < w.ground) continue;
        EXPECT_TRUE(w.seen) << w.obstacle->name << " at z " << w.obstacle->transform.position().z
                            << ", " << w.at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Build, LevelFeel, ::testing::ValuesIn(ShippedLevels()));

// Bills taken on a shipped level's winning run fly from the runner to the money counter, which
// pops when each lands. The renderer hears the game's events through the window's own hook.
class MoneyFeel : public Drawn<int> {
  protected:
    static constexpr glm::vec3 kNote{0.6f, 0.93f, 0.62f};
    static constexpr glm::vec3 kCoin{1.0f, 0.8f, 0.2f};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
        ASSERT_NO_FATAL_FAILURE(PlayScript(WinningInput(GetParam())));
        const GameObject* coin = game.engine.Find("Moneda");
        ASSERT_NE(coin, nullptr);
        const Rect rect = coin->GetComponent<RectTransform>()->ScreenRect();
        coinAt = ToPicture(rect.center());
        // Room around the coin for the whole of its pop, clear of the rest of the screen.
        coinReach = ToPicture(rect.max).x - coinAt.x;
        coinReach *= 1.8f;
    }
    // The 1080x1920 frame, from the bottom-left, onto the picture's pixels from the top-left.
    static glm::vec2 ToPicture(glm::vec2 frame) {
        const float scale = static_cast<float>(OffscreenGl::kWidth) / 1080.0f;
        return {frame.x * scale, (1920.0f - frame.y) * scale};
    }
    // The pixels (every second one each way) the UI paints in this flat colour.
    static std::vector<glm::vec2> Painted(const FrameCapture& picture, const glm::vec3& colour) {
        std::vector<glm::vec2> out;
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2) {
                if (glm::length(glm::vec3(picture.At(x, y)) - colour) < 0.05f)
                    out.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
        }
        return out;
    }
    std::size_t CoinPixels(const FrameCapture& picture) const {
        std::size_t count = 0;
        for (const glm::vec2& at : Painted(picture, kCoin)) {
            if (glm::distance(at, coinAt) < coinReach) ++count;
        }
        return count;
    }
    // The bills still on the course are green as well.
    FrameCapture WithoutBills() {
        return DrawWithout([](const GameObject& o) {
            for (const GameObject* at = &o; at != nullptr; at = at->parent()) {
                if (at->GetComponent<Dinero>() != nullptr) return true;
            }
            return false;
        });
    }
    static glm::vec2 Centre(const std::vector<glm::vec2>& points) {
        glm::vec2 sum(0.0f);
        for (const glm::vec2& p : points)
            sum += p;
        return sum / static_cast<float>(points.size());
    }

    SoundCues cues;
    EventHook hook{cues, renderer};
    glm::vec2 coinAt{0.0f};
    float coinReach = 0.0f;
};

TEST_P(MoneyFeel, ATakenBillFliesToTheCounterThatPopsWhenItLands) {
    int bills = 0;
    while (bills < 2 && Time::time < 70.0) {
        const int money = ValoresEstaticos::DineroEnElNivel;
        Step();
        if (ValoresEstaticos::DineroEnElNivel == money) continue;
        ++bills;
        const double takenAt = Time::time;
        const std::size_t resting = CoinPixels(Draw(0.0f));
        ASSERT_GT(resting, 30u);
        // In the air: the note closes in on the coin frame by frame.
        float last = 1e9f;
        while (Time::time < takenAt + MoneyFlight::kFlySeconds - 1e-6) {
            const std::vector<glm::vec2> note = Painted(WithoutBills(), kNote);
            ASSERT_GT(note.size(), 20u) << "no bill in the air at " << Time::time;
            const float distance = glm::distance(Centre(note), coinAt);
            EXPECT_LT(distance, last) << Time::time;
            last = distance;
            Step();
        }
        EXPECT_LT(last, coinReach);
        // Landed: the counter is larger for a moment, then its own size again.
        std::size_t largest = 0;
        while (Time::time < takenAt + MoneyFlight::kFlySeconds + MoneyFlight::kPopSeconds) {
            Step();
            largest = std::max(largest, CoinPixels(Draw(0.0f)));
        }
        EXPECT_GT(static_cast<double>(largest), 1.3 * resting) << "at " << takenAt << " s";
        Step();
        EXPECT_NEAR(static_cast<double>(CoinPixels(Draw(0.0f))), resting, 0.05 * resting);
        EXPECT_LT(Painted(WithoutBills(), kNote).size(), 20u);
    }
    EXPECT_EQ(bills, 2);
}

INSTANTIATE_TEST_SUITE_P(Build, MoneyFeel, ::testing::Values(1, 5));

// A knock-down of the couple the camera follows bursts, flashes and asks for a new press: the
// first level's kept knock-down run (the finger lifts and presses again after its fall), and runs
// whose finger, after the start tap, is held down from the start into the first obstacle.
struct KnockDown {
    int level;
    bool heldThrough;
    // Nothing falls before this, so the frames up to it need not be drawn.
    double quietUntil;
};

class KnockDownFeel : public Drawn<KnockDown> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().level));
        if (GetParam().heldThrough) {
            Touch(0.2, true);
            Touch(0.3, false);
            Touch(1.5, true);
        } else {
            // The winning inputs meet no obstacle: the kept script of a run that does.
            const std::string file =
                "player/level" + std::to_string(GetParam().level) + "_knockdown.input";
            ASSERT_NO_FATAL_FAILURE(PlayScript(TestGame::Fixture(file)));
        }
        runner = game.engine.Find("Jugador");
        ASSERT_NE(runner, nullptr);
    }

    void Touch(double at, bool down) {
        game.engine.input().Queue(TouchEvent{at, down, glm::vec2(540.0f, 1300.0f)});
    }
    bool BurstBesideTheCouple() const {
        for (const auto& object : game.engine.objects()) {
            const auto* effect = object->GetComponent<ParticleSystem>();
            if (effect != nullptr && effect->preset == ParticlePreset::Hit && effect->isPlaying() &&
                effect->playTime() < 1e-6 &&
                glm::distance(object->transform.position(), runner->transform.position()) < 2.5f)
                return true;
        }
        return false;
    }

    GameObject* runner = nullptr;
};

TEST_P(KnockDownFeel, TheFrameOfAKnockDownBurstsAndTheHintWaitsForThePress) {
    while (Time::time < GetParam().quietUntil)
        Step();
    FrameCapture before;
    bool hit = false;
    while (!hit && Time::time < 40.0) {
        before = Draw();
        game.Frames(1);
        hit = BurstBesideTheCouple();
    }
    ASSERT_TRUE(hit) << "no knock-down";
    const double at = Time::time;
    EXPECT_FALSE(renderer.feedback().hinting());
    const FrameCapture burst = Draw();
    const double share = static_cast<double>(Differing(before, burst, kChanged).size()) /
                         (before.width() * before.height() / 4);
    EXPECT_GT(share, 0.1) << "at " << at << " s";
    EXPECT_TRUE(renderer.feedback().hinting());
    if (GetParam().heldThrough) {
        // Held through the fall and the stand-up after it: the hint keeps asking.
        while (Time::time < at + 5.0) {
            Step();
            EXPECT_TRUE(renderer.feedback().hinting()) << Time::time;
        }
        Touch(Time::time, false);
        Touch(Time::time + 0.2, true);
    }
    while (!game.engine.input().down() && Time::time < at + 20.0) {
        EXPECT_TRUE(renderer.feedback().hinting()) << Time::time;
        Step();
    }
    EXPECT_TRUE(game.engine.input().down());
    EXPECT_FALSE(renderer.feedback().hinting());
}

INSTANTIATE_TEST_SUITE_P(Build, KnockDownFeel,
                         ::testing::Values(KnockDown{1, false, 15.5}, KnockDown{2, true, 2.0},
                                           KnockDown{5, true, 1.5}, KnockDown{8, true, 2.0}));

// A selection button at a start screen: each press shows a clearly different partner. The pose
// button of the main flow changes how she holds herself; the carry-type button of the pose flow,
// with both further ways of carrying unlocked, how the runner carries her.
struct PosePress {
    int level;
    int presses;
    const char* button = "POSE";
    // What the names of her models start with.
    const char* models = "Pose";
    int unlocked = 0;
};

class PoseButtonFeel : public Drawn<PosePress> {
  protected:
    void SetUp() override {
        if (GetParam().unlocked > 0) Prefs::SetInt("cargasDesbloqueada", GetParam().unlocked);
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().level));
    }

    // Runs `seconds` of frames, the renderer following, then draws the frame after them.
    FrameCapture DrawAfter(double seconds) {
        const double until = Time::time + seconds;
        while (Time::time < until)
            Step();
        return Draw(0.0f);
    }
    FrameCapture DrawWithoutPartner() {
        const GameObject& couple = *game.engine.Find("Jugador");
        const std::string models = GetParam().models;
        return DrawWithout([&couple, &models](const GameObject& object) {
            return Under(object, couple) && object.name.rfind(models, 0) == 0;
        });
    }
    void TapPose() {
        const GameObject* button = game.engine.Find(GetParam().button);
        const glm::vec2 at = button->GetComponent<RectTransform>()->ScreenRect().center();
        game.engine.input().Queue(TouchEvent{Time::time, true, at});
        game.engine.input().Queue(TouchEvent{Time::time + 0.05, false, at});
    }
};

TEST_P(PoseButtonFeel, EachPressChangesTheShapeOfThePartnerOnScreen) {
    for (int press = 0; press < GetParam().presses; ++press) {
        TapPose();
        DrawAfter(0.3);
    }
    // The intro camera has come to rest and the figures have eased into their poses.
    const FrameCapture before = DrawAfter(1.0);
    const std::vector<int> partner = Differing(before, DrawWithoutPartner(), 0.1f);
    ASSERT_GT(partner.size(), 50u);
    TapPose();
    const FrameCapture after = DrawAfter(1.0);
    int changed = 0;
    for (int at : partner) {
        if (Difference(before, after, at % before.width(), at / before.width()) > kChanged)
            ++changed;
    }
    EXPECT_GE(static_cast<double>(changed) / partner.size(), 0.02);
}

INSTANTIATE_TEST_SUITE_P(MainFlow, PoseButtonFeel,
                         ::testing::Values(PosePress{1, 0}, PosePress{1, 1}, PosePress{1, 2},
                                           PosePress{4, 0}, PosePress{8, 1}));

INSTANTIATE_TEST_SUITE_P(PoseFlow, PoseButtonFeel,
                         ::testing::Values(PosePress{5, 0, "CARGA", "Cargada", 2},
                                           PosePress{5, 1, "CARGA", "Cargada", 2},
                                           PosePress{5, 2, "CARGA", "Cargada", 2},
                                           PosePress{6, 0, "CARGA", "Cargada", 2}));

// The claim screen of a full unlock bar shows what the claim unlocks: the couple drawn carried the
// new way, on a card under the buttons. Each unlock draws its own way of carrying.
class ClaimFeel : public Drawn<int> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
        // The fifth level since the bar was last full.
        ValoresEstaticos::ProgresoDesbloqueo = 80;
        ValoresEstaticos::progresoTween = 80;
        ASSERT_NO_FATAL_FAILURE(PlayScript(WinningInput(GetParam())));
    }
    // The card's pixels that its couple paints.
    std::vector<int> CouplePixels(const GameObject& card) {
        const FrameCapture full = Draw(0.0f);
        const FrameCapture bare =
            DrawWithout([&card](const GameObject& object) { return &object == &card; });
        return Differing(full, bare, 0.1f);
    }
};

TEST_P(ClaimFeel, TheClaimShowsTheCoupleCarriedTheWayItUnlocks) {
    GameObject* claim = game.engine.Find("claim");
    GameObject* card = game.engine.Find("VistaCarga");
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(card, nullptr);
    while (!claim->activeInHierarchy() && Time::time < 80.0)
        Step();
    ASSERT_TRUE(claim->activeInHierarchy()) << "no claim";
    // The button and its card have popped in.
    const double shown = Time::time;
    while (Time::time < shown + 1.0)
        Step();
    const Rect rect = card->GetComponent<RectTransform>()->ScreenRect();
    const double cardPixels = rect.size().x * rect.size().y / 16.0;
    std::vector<std::vector<int>> unlocks;
    for (int stored : {0, 1}) {
        Prefs::SetInt("cargasDesbloqueada", stored);
        // Shown again, as the claim shows it, with this much unlocked before.
        card->SetActive(false);
        card->SetActive(true);
        EXPECT_EQ(card->GetComponent<Animator>()->GetInteger("carga"), stored + 1);
        unlocks.push_back(CouplePixels(*card));
        EXPECT_GT(unlocks.back().size(), 0.05 * cardPixels) << "no couple for " << stored;
    }
    std::vector<int> differ;
    std::set_symmetric_difference(unlocks[0].begin(), unlocks[0].end(), unlocks[1].begin(),
                                  unlocks[1].end(), std::back_inserter(differ));
    EXPECT_GT(static_cast<double>(differ.size()) / unlocks[0].size(), 0.3);
}

INSTANTIATE_TEST_SUITE_P(MainFlow, ClaimFeel, ::testing::Values(1, 4));

// The boot scene, from its first frame to the load of the first level: the game's name and a
// loading bar that has filled as far as the boot's wait has gone.
struct BootMoment {
    double at;
};

class BootFeel : public Drawn<BootMoment> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(0));
        renderer.Animate(game.engine, kFrame);
        bootedAt = Time::time;
    }
    // The columns of the picture where a pixel of this colour shows.
    static std::vector<int> Columns(const FrameCapture& picture, const glm::vec3& colour) {
        std::vector<int> columns;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); y += 2) {
                if (glm::length(glm::vec3(picture.At(x, y)) - colour) < 0.12f) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }

    double bootedAt = 0.0;
};

TEST_P(BootFeel, TheNameShowsAndTheBarFillsWithTheWaitUntilTheFirstLevel) {
    while (Time::time < bootedAt + GetParam().at - 1e-6)
        Step();
    ASSERT_EQ(game.engine.ActiveScene(), 0);
    const FrameCapture picture = Draw();
    ASSERT_TRUE(renderer.boot().showing());
    // Neither the dark of an empty window nor the sky of an empty scene.
    const glm::vec3 backdrop = glm::vec3(picture.At(picture.width() / 2, picture.height() / 20));
    EXPECT_GT(backdrop.r, 0.8f);
    EXPECT_LT(backdrop.b, 0.4f);
    EXPECT_GT(Columns(picture, glm::vec3(1.0f)).size(), picture.width() / 4u) << "no name";
    const std::vector<int> fill = Columns(picture, glm::vec3(1.0f, 0.96f, 0.55f));
    ASSERT_FALSE(fill.empty());
    const double expected = std::max(GetParam().at / BootScreen::kLoadSeconds, 0.04);
    const double width = static_cast<double>(fill.back() - fill.front() + 1) / picture.width();
    // The bar's inner length is 684 of the 1080 frame's width.
    EXPECT_NEAR(width, expected * 684.0 / 1080.0, 0.03) << "at " << GetParam().at;
    // The first level comes when it always came, and the name goes with the boot.
    while (game.engine.ActiveScene() == 0 && Time::time < bootedAt + 3.0)
        Step();
    EXPECT_EQ(game.engine.ActiveScene(), 1);
    EXPECT_NEAR(Time::time - bootedAt, BootScreen::kLoadSeconds, 2 * kFrame);
    Draw();
    EXPECT_FALSE(renderer.boot().showing());
}

INSTANTIATE_TEST_SUITE_P(Boot, BootFeel,
                         ::testing::Values(BootMoment{0.0}, BootMoment{0.5}, BootMoment{1.0},
                                           BootMoment{1.45}));

// Before a hammer or a block strikes, its picture draws back while the object itself still waits:
// the frame just before the stroke differs from one a moment earlier with nothing else moved.
struct Strike {
    int level;
    bool hammer;
    // The cycle to watch starts its wait after this, with the camera at rest.
    double after;
};

class WindUpFeel : public Drawn<Strike> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().level));
        // A start tap and no hold: the race begins, the couple stands, the camera settles.
        game.engine.input().Queue(TouchEvent{0.2, true, glm::vec2(540.0f, 1300.0f)});
        game.engine.input().Queue(TouchEvent{0.3, false, glm::vec2(540.0f, 1300.0f)});
    }
    // A stroke of the watched kind that waits `left` seconds more, by a striker on screen.
    const Tween* StrokeOnScreen(double left) {
        std::vector<const Tween*> waiting;
        game.engine.tweens().Waiting(waiting);
        for (const Tween* tween : waiting) {
            const GameObject& target = *tween->target;
            const bool kind = GetParam().hammer ? target.GetComponent<Martillo>() != nullptr
                                                : target.GetComponent<EmpujarCuadrado>() != nullptr;
            const double wait = Left(*tween);
            if (kind && wait > left && wait < left + kFrame && StrikerPixels(target).size() > 50)
                return tween;
        }
        return nullptr;
    }
    double Left(const Tween& tween) const { return tween.origin + tween.delay - Time::time; }
    // The pixels the striker covers: where the frame changes when it is not drawn.
    std::vector<int> StrikerPixels(const GameObject& striker) {
        const FrameCapture full = Draw(0.0f);
        const FrameCapture without =
            DrawWithout([&striker](const GameObject& object) { return Under(object, striker); });
        return Differing(full, without, 0.1f);
    }
};

TEST_P(WindUpFeel, TheStrikerDrawsBackJustBeforeItsStrokeAndOnlyInThePicture) {
    while (Time::time < GetParam().after)
        Step();
    const Tween* stroke = nullptr;
    while (stroke == nullptr && Time::time < GetParam().after + 8.0) {
        Step();
        stroke = StrokeOnScreen(WindUp::kSeconds + 0.05);
    }
    ASSERT_NE(stroke, nullptr) << "no stroke waits";
    const GameObject* striker = stroke->target;
    const glm::mat4 held = striker->transform.WorldMatrix();
    const glm::vec3 eye = game.engine.cameras().view().position;
    const std::vector<int> resting = StrikerPixels(*striker);
    ASSERT_GT(resting.size(), 50u) << "the striker is not on screen";
    while (Left(*stroke) > kFrame * 1.5)
        Step();
    // Still waiting: the object has not moved, nor the camera.
    ASSERT_FALSE(stroke->started);
    EXPECT_LT(glm::length(glm::vec3(striker->transform.WorldMatrix()[3] - held[3])), 1e-5f);
    EXPECT_LT(glm::length(glm::vec3(striker->transform.WorldMatrix()[0] - held[0])), 1e-5f);
    EXPECT_LT(glm::distance(game.engine.cameras().view().position, eye), 1e-4f);
    const std::vector<int> drawnBack = StrikerPixels(*striker);
    std::vector<int> moved;
    std::set_symmetric_difference(resting.begin(), resting.end(), drawnBack.begin(),
                                  drawnBack.end(), std::back_inserter(moved));
    EXPECT_GT(static_cast<double>(moved.size()) / resting.size(), 0.1)
        << moved.size() << " of " << resting.size() << " at " << Time::time;
}

INSTANTIATE_TEST_SUITE_P(Build, WindUpFeel,
                         ::testing::Values(Strike{1, false, 3.0}, Strike{5, true, 3.0}));

}  // namespace
