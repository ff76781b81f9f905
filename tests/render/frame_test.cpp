/*
 * Draws small scenes off screen through the real renderer and reads the pixels back to check what
 * shows: track and sky, UI, figures and particles. Most tests follow one path: load a fixture or
 * make objects, change something, step the engine with game.Frames, then render and read. The two
 * long tests of changes guard what the renderer keeps between frames, so their steps build on one
 * another and their order matters. The remaining ones query the track drawer, the scene collector,
 * the shader program and the renderer's start directly.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "platform/input/TouchEvent.h"
#include "platform/scene/Engine.h"
#include "platform/track/TrackSystem.h"
#include "platform/view/Animator.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "render/FrameCapture.h"
#include "render/GlProgram.h"
#include "render/OffscreenGl.h"
#include "render/Palette.h"
#include "render/Renderer.h"
#include "render/SceneCollector.h"
#include "render/SceneIndex.h"
#include "render/TrackDrawer.h"
#include "support/TestGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frame pixels (1080x1920 from the bottom-left) to picture pixels (540x960 from the top).
glm::vec4 AtFrame(const FrameCapture& picture, float x, float y) {
    // Halves both axes and turns y over, with the extra 1 because rows count from 0. Frame point
    // (300, 1600) becomes column 150 and row 960 - 1 - 800 = 159.
    return picture.At(static_cast<int>(x * 0.5f),
                      OffscreenGl::kHeight - 1 - static_cast<int>(y * 0.5f));
}

// Every channel must be strictly within the tolerance; alpha is ignored.
bool Near(const glm::vec4& a, const glm::vec3& b, float tolerance) {
    return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - b), glm::vec3(tolerance)));
}

// Lighting brightens and darkens a colour, but keeps its balance of red, green and blue.
bool SameHue(const glm::vec4& pixel, const glm::vec3& color) {
    const glm::vec3 p(pixel);
    const float sum = p.r + p.g + p.b;
    // A nearly black pixel has no dependable balance, since rounding to 8 bits would sway its
    // shares, and a black one would divide by zero.
    if (sum < 0.3f) return false;
    // Compares each channel's share of the sum. The blue (0.2, 0.45, 0.95) and its half-lit form
    // (0.1, 0.225, 0.475) both give about (0.125, 0.281, 0.594), so they match.
    return glm::all(glm::lessThan(glm::abs(p / sum - color / (color.r + color.g + color.b)),
                                  glm::vec3(0.035f)));
}

class Frames : public ::testing::Test {
  protected:
    void SetUp() override {
        // The GL context has to exist before Init, which needs it for its GL calls.
        ASSERT_EQ(OffscreenGl::Open(), "");
        ASSERT_EQ(renderer.Init(), "");
    }

    // Renders the engine as it stands and does not step it: a change that needs layout or input
    // needs game.Frames first. The read must follow the render directly, before anything else
    // draws to the same target.
    FrameCapture Draw() {
        renderer.Render(game.engine, OffscreenGl::kWidth, OffscreenGl::kHeight, kFrame);
        return FrameCapture::Read(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }

    TestGame game;
    Renderer renderer;
};

TEST_F(Frames, TheFirstFrameAndALaterOneDrawWithoutGlErrors) {
    ASSERT_EQ(game.LoadFixture("render/course.json"), "");
    // The counts add up, as both run on one game: the first picture is taken before any step after
    // loading, the second after 90 steps.
    for (int frames : {0, 90}) {
        game.Frames(frames);
        const FrameCapture picture = Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))
            << "after " << frames << " frames";
        // A broken frame is one flat colour: the scene's middle is anything but.
        const glm::vec4 corner = picture.At(5, 5);
        // The grid has 21 rows of 19 samples, 399 in all, so a bit over a quarter must differ from
        // the corner. The odd strides keep the samples from lining up with a regular pattern.
        int differing = 0;
        for (int y = 200; y < OffscreenGl::kHeight; y += 37) {
            for (int x = 0; x < OffscreenGl::kWidth; x += 29)
                differing += Near(picture.At(x, y), glm::vec3(corner), 0.05f) ? 0 : 1;
        }
        EXPECT_GT(differing, 100) << "after " << frames << " frames";
    }
}

TEST_F(Frames, TheTrackFillsTheLowerHalfAndTheSkyTheTop) {
    ASSERT_EQ(game.LoadFixture("render/flat.json"), "");
    game.Frames(2);
    const FrameCapture picture = Draw();
    int track = 0;
    int samples = 0;
    for (int y = OffscreenGl::kHeight / 2; y < OffscreenGl::kHeight; y += 8) {
        // Only the middle third across, where the track runs; the edges may show what lies beside
        // it.
        for (int x = OffscreenGl::kWidth / 3; x < 2 * OffscreenGl::kWidth / 3; x += 8) {
            ++samples;
            track += SameHue(picture.At(x, y), palette::kTrackTop) ? 1 : 0;
        }
    }
    // Half is enough, as other things may cover part of the track. At strides of 8 there are 60
    // rows of 23 samples, so more than 690 of 1380 must match.
    EXPECT_GT(track, samples / 2);
    const glm::vec4 sky = picture.At(OffscreenGl::kWidth / 2, 4);
    EXPECT_GT(sky.b, sky.r) << "the top of the picture is sky blue";
}

TEST_F(Frames, UiImagesShowTheirColourAndAFillCoversItsShareFromTheLeft) {
    ASSERT_EQ(game.LoadFixture("render/flat.json"), "");
    game.Frames(1);
    const FrameCapture picture = Draw();
    // The red square is centred at (300, 1600) of the frame.
    EXPECT_TRUE(Near(AtFrame(picture, 300, 1600), {1, 0, 0}, 0.02f));
    // The bar runs from x 140 to 940 at y 1360, half filled with green over dark grey.
    const struct {
        // Half of the bar's 800 puts the edge at 140 + 400 = 540. The samples at 520 and 560 lie
        // 20 to either side of it, so a fill that is a little too long or too short shows, as does
        // one growing from the right or the centre.
        float x;
        glm::vec3 color;
    } cases[] = {{160, {0, 1, 0}},          {400, {0, 1, 0}},          {520, {0, 1, 0}},
                 {560, {0.2f, 0.2f, 0.2f}}, {700, {0.2f, 0.2f, 0.2f}}, {920, {0.2f, 0.2f, 0.2f}}};
    for (const auto& c : cases)
        EXPECT_TRUE(Near(AtFrame(picture, c.x, 1360), c.color, 0.03f)) << "at x " << c.x;
}

TEST_F(Frames, APressedButtonShowsDarkerUntilTheTouchEnds) {
    ASSERT_EQ(game.LoadFixture("render/flat.json"), "");
    // Serves both as the place of the touch and as the pixel looked at, in frame pixels measured
    // from the bottom-left.
    const glm::vec2 button{780, 1600};
    const glm::vec3 plain(0.2f, 0.5f, 1.0f);
    game.Frames(1);
    EXPECT_TRUE(Near(AtFrame(Draw(), button.x, button.y), plain, 0.02f));
    // Queued input is taken up by the engine's next frame, so the step has to come before the
    // drawing.
    game.engine.input().Queue(TouchEvent{0.0, true, button});
    game.Frames(1);
    const glm::vec4 pressed = AtFrame(Draw(), button.x, button.y);
    EXPECT_LT(pressed.b, plain.b - 0.1f);
    // Scales the plain colour by the loss in blue and expects the other channels to follow. If
    // blue fell to 0.8, the pixel should be near (0.16, 0.4, 0.8).
    EXPECT_TRUE(Near(pressed, plain * (pressed.b / plain.b), 0.02f)) << "the same colour, darker";
    game.engine.input().Queue(TouchEvent{0.0, false, button});
    game.Frames(1);
    EXPECT_TRUE(Near(AtFrame(Draw(), button.x, button.y), plain, 0.02f));
}

// The UI keeps what it drew while nothing it is drawn from changes: whatever changes between
// two frames (a text, a size, a tint, a fill, a parent's layout, a press, an element switched off
// or on, made or destroyed), the frame must show it at once, exactly as a renderer drawing its
// first frame would.
TEST_F(Frames, TheUiShowsEveryChangeInTheFrameItIsMade) {
    ASSERT_EQ(game.LoadFixture("render/flat.json"), "");
    GameObject* canvas = game.Named("Ui").at(0);
    // Over the whole frame, so that only the UI shows (the sea ripples from frame to frame).
    canvas->AddComponent<Image>()->color = {0.3f, 0.3f, 0.3f, 1};
    GameObject* panel = game.engine.CreateObject("Panel");
    panel->SetParent(canvas, false);
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->size = {600, 300};
    panel->transform.localPosition = {0, -300, 0};
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = {0.1f, 0.1f, 0.3f, 1};
    GameObject* label = game.engine.CreateObject("Label");
    label->SetParent(panel, false);
    auto* labelRect = label->AddComponent<RectTransform>();
    // Stretched over the panel, a margin inside it.
    labelRect->anchor = {{0, 0}, {1, 1}};
    // With stretched anchors the size is added to the panel's, so a panel of 600 by 300 gives a
    // label of 560 by 260. The label therefore follows when a later step grows the panel.
    labelRect->size = {-40, -40};
    auto* text = label->AddComponent<Text>();
    text->text = "10";
    text->fontSize = 90;
    // Comes from the fixture and stands outside the panel, which the steps with a flat parent rely
    // on.
    auto* fill = game.Named("Fill").at(0)->GetComponent<Image>();
    // A second canvas, drawn over the first while its sortOrder is not below it.
    GameObject* front = game.engine.CreateObject("Front");
    auto* frontCanvas = front->AddComponent<Canvas>();
    GameObject* sign = game.engine.CreateObject("Sign");
    sign->SetParent(front, false);
    sign->AddComponent<RectTransform>()->size = {300, 300};
    sign->transform.localPosition = {0, 200, 0};
    auto* signImage = sign->AddComponent<Image>();
    signImage->color = {1, 0.9f, 0.1f, 1};
    // Filled in by a later step. The lambdas capture it by reference, so the steps after that one
    // see the new object.
    GameObject* card = nullptr;
    const struct {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"a text", [&] { text->text = "250 MANTEN"; }},
        {"a font size", [&] { text->fontSize = 120; }},
        {"a text's tint",
         [&] {
             text->color = {1, 0.8f, 0, 1};
         }},
        {"an alignment", [&] { text->alignment = TextAlignment::Left; }},
        {"an image's tint",
         [&] {
             panelImage->color = {0.4f, 0.1f, 0.1f, 1};
         }},
        {"a picture", [&] { panelImage->sprite = "pill"; }},
        {"a fill", [&] { fill->fillAmount = 0.8f; }},
        {"a parent moved", [&] { panel->transform.localPosition.y = -500; }},
        {"a parent grown",
         [&] {
             panelRect->size = {900, 400};
         }},
        {"a parent scaled",
         [&] {
             panel->transform.localScale = {0.7f, 0.7f, 1};
         }},
        {"a pivot",
         [&] {
             labelRect->pivot = {0, 0};
         }},
        {"an image switched off", [&] { panelImage->SetEnabled(false); }},
        {"a text switched off", [&] { text->SetEnabled(false); }},
        {"a text switched on", [&] { text->SetEnabled(true); }},
        {"a parent made inactive", [&] { panel->SetActive(false); }},
        {"a parent made active", [&] { panel->SetActive(true); }},
        {"a button pressed",
         [&] {
             game.engine.input().Queue(TouchEvent{0.0, true, glm::vec2(780, 1600)});
         }},
        {"an element made",
         [&] {
             // Left under this name for the later steps that tint it and destroy it, which look it
             // up again.
             GameObject* badge = game.engine.CreateObject("Badge");
             badge->SetParent(panel, false);
             badge->AddComponent<RectTransform>()->size = {120, 120};
             badge->AddComponent<Image>()->sprite = "star";
         }},
        {"the tint of the element made",
         [&] {
             game.engine.Find("Badge")->GetComponent<Image>()->color = {0.9f, 0.2f, 0.9f, 1};
         }},
        {"the tint of the last element after the list grew",
         [&] {
             // The sign is drawn after the panel and its children, so the new badge has shifted
             // its place in the list. A tint applied by the old place would land on the wrong
             // element.
             signImage->color = {0.2f, 0.9f, 0.9f, 1};
         }},
        {"an element destroyed", [&] { game.engine.Destroy(game.engine.Find("Badge")); }},
        {"a canvas sent behind another", [&] { frontCanvas->sortOrder = -1; }},
        {"a canvas brought in front", [&] { frontCanvas->sortOrder = 1; }},
        {"a canvas switched off", [&] { frontCanvas->SetEnabled(false); }},
        {"a canvas switched on", [&] { frontCanvas->SetEnabled(true); }},
        {"a parent flattened", [&] { panel->transform.localScale.y = 0; }},
        {"a fill, and a flat parent's tint and its child's text",
         [&] {
             // Nothing of a flat panel can show, so the fill changes in the same step to make the
             // picture differ. The tint and the text must still be picked up, because the next
             // step grows the panel back and compares again.
             panelImage->color = {0.1f, 0.4f, 0.1f, 1};
             text->text = "77";
             fill->fillAmount = 0.3f;
         }},
        {"a flat parent grown back", [&] { panel->transform.localScale.y = 0.7f; }},
        {"a label flattened", [&] { label->transform.localScale.y = 0; }},
        {"a fill, and a flat label's text",
         [&] {
             // The same trap one level down: the label alone is flat, and its new text may only
             // appear when it grows back.
             text->text = "5";
             fill->fillAmount = 0.6f;
         }},
        {"a flat label grown back", [&] { label->transform.localScale.y = 1; }},
        {"a card made",
         [&] {
             card = game.engine.CreateObject("Card");
             card->SetParent(canvas, false);
             card->AddComponent<RectTransform>()->size = {440, 400};
             card->transform.localPosition = {0, -500, 0};
             card->AddComponent<Image>()->sprite = "rounded";
             card->AddComponent<Animator>();
             // Two bodies of different size on one object, so that the card holds a pair and the
             // last step can switch one of them off.
             for (const glm::vec3 size :
                  {glm::vec3(0.7f, 1.8f, 0.7f), glm::vec3(0.45f, 1.1f, 0.45f)}) {
                 auto* body = card->AddComponent<MeshRenderer>();
                 body->shape = MeshShape::Capsule;
                 body->size = size;
             }
         }},
        {"a card's picture named for the couple",
         [&] { card->GetComponent<Image>()->sprite = "pareja"; }},
        {"a card's body switched off",
         [&] {
             // Switches off one body and leaves the other, so the card must be redrawn although
             // its picture and rectangle are unchanged.
             std::vector<MeshRenderer*> bodies;
             card->GetComponentsInChildren(bodies);
             bodies.back()->SetEnabled(false);
         }},
    };
    game.Frames(1);
    // Two pictures of an unchanged scene must be identical first. Otherwise a flicker could pass
    // for a change in the steps below.
    std::vector<std::uint8_t> before = Draw().pixels();
    game.Frames(1);
    ASSERT_TRUE(Draw().pixels() == before) << "nothing changed";
    for (const auto& step : steps) {
        step.make();
        game.Frames(1);
        // A copy of the pixels, taken before the second renderer draws over the same target.
        const std::vector<std::uint8_t> kept = Draw().pixels();
        // It has kept nothing and draws the same engine state with no step in between, so any
        // difference comes from what the long-lived renderer kept.
        Renderer fresh;
        ASSERT_EQ(fresh.Init(), "");
        fresh.Render(game.engine, OffscreenGl::kWidth, OffscreenGl::kHeight, kFrame);
        EXPECT_TRUE(kept == FrameCapture::Read(OffscreenGl::kWidth, OffscreenGl::kHeight).pixels())
            << step.change;
        // Each step has to alter the picture, or the equality above would hold even if the change
        // were ignored by both renderers. A new step must therefore have a visible effect of its
        // own.
        EXPECT_FALSE(kept == before) << step.change << " shows";
        before = kept;
    }
}

// A figure is posed when it is drawn from the parts it keeps: whatever changes about it shows in
// the frame of the change, the top's colour on its chest (two thirds of its height up).
TEST_F(Frames, AFigureShowsEveryChangeInTheFrameItIsMade) {
    ASSERT_EQ(game.LoadFixture("render/figures.json"), "");
    GameObject* rival = game.Named("Rival").at(0);
    const glm::vec3 blue(0.2f, 0.45f, 0.95f);
    const glm::vec3 green(0.1f, 0.8f, 0.3f);
    const glm::vec3 red(0.95f, 0.2f, 0.2f);
    // Looks the component up on each call and captures the pointer by reference, because the last
    // step destroys the object and puts another in the variable.
    const auto body = [&rival] { return rival->GetComponent<MeshRenderer>(); };
    const struct {
        const char* what;
        std::function<void()> change;
        // Must agree with the size set by the steps so far, as it only tells the check where to
        // look for the chest.
        float height;
        // The chest's colour, or none where nothing is drawn.
        std::optional<glm::vec3> chest;
    } steps[] = {
        {"as made", [] {}, 1.8f, blue},
        {"a tint", [&] { body()->color = Color(green.r, green.g, green.b); }, 1.8f, green},
        {"taller", [&] { body()->size.y = 2.6f; }, 2.6f, green},
        {"switched off", [&] { body()->SetEnabled(false); }, 2.6f, std::nullopt},
        {"on again in red",
         [&] {
             body()->SetEnabled(true);
             body()->color = Color(red.r, red.g, red.b);
         },
         2.6f, red},
        {"destroyed, another made in its place",
         [&] {
             // The new figure stands where the old one did, with the first height and colour.
             // Parts kept for the old one would show as the red, taller figure.
             game.engine.Destroy(rival);
             rival = game.engine.CreateObject("Corredor");
             rival->transform.localPosition = {2.0f, 0.0f, -6.0f};
             rival->AddComponent<Animator>();
             auto* renderer = rival->AddComponent<MeshRenderer>();
             renderer->shape = MeshShape::Capsule;
             renderer->size = {0.7f, 1.8f, 0.7f};
             renderer->color = Color(blue.r, blue.g, blue.b);
         },
         1.8f, blue},
    };
    for (const auto& step : steps) {
        step.change();
        game.Frames(1);
        const FrameCapture picture = Draw();
        // Projects a point on the figure's axis at 0.64 of its height, so y is 1.152 for a height
        // of 1.8 and 1.664 for 2.6. The result is in frame pixels, as AtFrame expects.
        const glm::vec3 chest =
            game.engine.cameras().view().WorldToScreenPoint({2.0f, 0.64f * step.height, -6.0f});
        const glm::vec4 pixel = AtFrame(picture, chest.x, chest.y);
        // The pixel is held against all three colours: just the expected one may match, and with
        // no chest expected none may, since an empty optional equals no colour.
        for (const glm::vec3& color : {blue, green, red}) {
            EXPECT_EQ(SameHue(pixel, color), step.chest == color)
                << step.what << ": " << pixel.r << " " << pixel.g << " " << pixel.b;
        }
    }
}

TEST_F(Frames, OnlyPlayingEffectsDrawParticles) {
    ASSERT_EQ(game.LoadFixture("render/flat.json"), "");
    GameObject* burst = game.engine.CreateObject("burst");
    auto* effect = burst->AddComponent<ParticleSystem>();
    effect->preset = ParticlePreset::Confetti;
    // Looping keeps the effect playing through the 30 frames, so the later zero comes from Stop
    // and not from the effect running out.
    effect->loop = true;
    effect->playOnAwake = false;
    game.Frames(1);
    // The picture is not used; the call is needed because the count in stats is read after a
    // render.
    Draw();
    EXPECT_EQ(renderer.stats().particles, 0);
    effect->Play();
    game.Frames(30);
    Draw();
    EXPECT_GT(renderer.stats().particles, 0);
    effect->Stop();
    // One frame is enough: particles still in flight are not drawn either once the effect has
    // stopped.
    game.Frames(1);
    Draw();
    EXPECT_EQ(renderer.stats().particles, 0);
}

TEST_F(Frames, LanesLaidOnAWiderTrackAreNotDrawnTwice) {
    TrackSystem tracks;
    // Added first, so it is the first one built and the cases follow it by one place.
    tracks.Add("main", {{0, 0, 0}, {0, 0, -50}}, 4.4f);
    const struct {
        const char* id;
        float x;
        float y;
        bool lane;
    } cases[] = {{"carril1", -1.3f, 0.0f, true},
                 {"carril2", 1.3f, 0.0f, true},
                 {"beside", 2.5f, 0.0f, false},
                 {"bridge", 0.0f, 2.0f, false},
                 {"tobogan", 0.0f, 0.0f, false}};
    // Every case runs parallel to the main track with the same length and width, differing in id,
    // side offset and height. The last one lies on the main track's centre line and level with it,
    // yet is no lane, so place alone does not decide.
    for (const auto& c : cases)
        tracks.Add(c.id, {{c.x, c.y, 0}, {c.x, c.y, -50}}, 1.2f);
    TrackDrawer drawer;
    drawer.Sync(tracks);
    // The main track and the five cases. Fatal, because the checks below index the list.
    ASSERT_EQ(drawer.built().size(), 6u);
    EXPECT_FALSE(drawer.built()[0].lane);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawer.built()[i + 1].lane, cases[i].lane) << cases[i].id;
}

// The sea lies a little under the lowest track, from the frame the tracks change.
TEST_F(Frames, TheSeaLiesUnderTheLowestTrackOfTheFrame) {
    TrackSystem tracks;
    TrackDrawer drawer;
    SceneIndex index;
    SceneCollector collector;
    // Used again for every step, so the collector has to clear the backdrop of the step before, or
    // the sea would outlive the tracks.
    FrameDraw frame;
    // Follows the order of a real frame: the tracks are built and the scene indexed before
    // anything is collected from them. No height means that no backdrop was collected.
    const auto sea = [&]() -> std::optional<float> {
        drawer.Sync(tracks);
        index.Sync(game.engine);
        collector.Collect(game.engine, index, drawer, glm::vec3(0.0f), kFrame, frame);
        if (frame.backdrop.empty()) return std::nullopt;
        // Column 3 of the matrix is its translation, so this is the height the sea is placed at.
        return frame.backdrop.front().model[3].y;
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::optional<float> height;
    } steps[] = {
        {"no track", [] {}, std::nullopt},
        {"one track",
         [&] {
             // The sea is expected 4 under the lowest point of all tracks: here 5 - 4 = 1.
             tracks.Add("alto", {{0, 5, 0}, {0, 6, -50}}, 4.0f);
         },
         1.0f},
        {"a lower one",
         [&] {
             // The far end, at -3, is the lowest point and gives -7. Using the start of the track
             // would give -6.
             tracks.Add("bajo", {{0, -2, 0}, {0, -3, -50}}, 4.0f);
         },
         -7.0f},
        {"the same", [] {}, -7.0f},
        {"all gone", [&] { tracks.Clear(); }, std::nullopt},
        {"one again",
         [&] {
             // Higher than the track before it, so the expected 2 - 4 = -2 also shows that the old
             // minimum was forgotten when the tracks were cleared.
             tracks.Add("otro", {{0, 2, 0}, {0, 2, -50}}, 4.0f);
         },
         -2.0f},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(sea(), step.height) << step.what;
    }
}

TEST_F(Frames, AShaderThatDoesNotBuildIsAnErrorNamingItsProgramAndStage) {
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    // The undeclared name makes it fail to compile, and it is used for either stage, so the
    // message has to tell which one failed.
    const char* broken = "#version 300 es\nvoid main() { nonsense; }\n";
    // A varying the vertex stage never writes compiles in each stage and fails only to link.
    const char* wanting =
        "#version 300 es\nprecision mediump float;\nin vec3 never;\n"
        "out vec4 c;\nvoid main() { c = vec4(never, 1.0); }\n";
    const struct {
        const char* vertex;
        const char* fragment;
        const char* says;
    } cases[] = {{vertex, fragment, ""},
                 {broken, fragment, "probe vertex shader: "},
                 {vertex, broken, "probe fragment shader: "},
                 {vertex, wanting, "probe link: "}};
    for (const auto& c : cases) {
        GlProgram program;
        // Start takes the sources and the name; errors are only asked for in Finish, whether they
        // come from compiling or from linking.
        program.Start("probe", c.vertex, c.fragment);
        const std::string error = program.Finish();
        if (*c.says == '\0') {
            EXPECT_EQ(error, "");
        } else {
            // Searching back from position 0 makes this a test of the beginning. What follows the
            // prefix is the driver's own wording, which differs between machines.
            EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        }
    }
    // A shader that fails to compile or link raises no GL error by itself, so an error here would
    // mean a wrong call made while handling the failure.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Frames, AMissingFontIsAnErrorNamingIt) {
    // A second renderer, because the fixture's own has already been started with its usual font;
    // the GL context opened in SetUp serves both.
    Renderer other;
    EXPECT_NE(other.Init("/nonexistent/font.ttf").find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
