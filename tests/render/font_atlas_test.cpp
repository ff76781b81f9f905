/*
 * Checks the font atlas as a file and the text and UI vertices built from it. The atlas tests bake
 * the font once per test, save it, damage copies of it and load them back, comparing atlases
 * through one shared helper. The UI tests run a long-lived UiBuilder beside a new one on the same
 * input and require equal vertices, so that nothing the first one keeps can leak into a later
 * result. Loading, baking and saving all report through a string that is empty on success.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Engine.h"
#include "render/FontAtlas.h"
#include "render/Renderer.h"
#include "render/SceneIndex.h"
#include "render/UiBuilder.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    // Binary mode and the raw buffer iterators keep each byte, whitespace included. A file that
    // cannot be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::vector<char>& bytes) {
    // Truncating matters because one path is written again for each damaged case, and a shorter
    // case must not keep the tail of a longer one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Everything text is laid out and drawn from, compared field by field.
void ExpectSame(const FontAtlas& a, const FontAtlas& b) {
    EXPECT_EQ(a.ascent(), b.ascent());
    EXPECT_EQ(a.descent(), b.descent());
    EXPECT_EQ(a.lineHeight(), b.lineHeight());
    EXPECT_TRUE(a.pixels() == b.pixels());
    // Counts the pairs that have kerning, so that two atlases which both lost their kerning table
    // do not pass as equal.
    int kerned = 0;
    // Walks code points, not glyph indices, up to 0x20FF; those the atlas lacks must be lacking in
    // both.
    for (std::uint32_t left = 0; left < 0x2100; ++left) {
        const FontAtlas::Glyph* x = a.Find(left);
        const FontAtlas::Glyph* y = b.Find(left);
        // Fatal, since the fields are read through both pointers next. It returns from this helper
        // only, so the calling test carries on.
        ASSERT_EQ(x == nullptr, y == nullptr) << left;
        if (x == nullptr) continue;
        EXPECT_EQ(x->uvMin, y->uvMin) << left;
        EXPECT_EQ(x->uvMax, y->uvMax) << left;
        EXPECT_EQ(x->offset, y->offset) << left;
        EXPECT_EQ(x->size, y->size) << left;
        EXPECT_EQ(x->advance, y->advance) << left;
        // The right-hand side stops at 255 to bound the work: up to 224 partners for each glyph
        // found.
        for (std::uint32_t right = 32; right < 256; ++right) {
            ASSERT_EQ(a.Kerning(left, right), b.Kerning(left, right)) << left << " " << right;
            kerned += a.Kerning(left, right) != 0.0f;
        }
    }
    EXPECT_GT(kerned, 100) << "the font kerns pairs such as AV";
}

class FontAtlasFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process: ctest runs them side by side, and so may another
        // build's tests on the same machine.
        folder_ = fs::path(::testing::TempDir()) /
                  (std::string("carrera_font_atlas_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                   std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a run that died could have this very
        // name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // An ASSERT in SetUp keeps the test body from running, so no test works from an atlas that
        // was never baked.
        ASSERT_EQ(baked_.Bake(CARRERA_FONT), "");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    FontAtlas baked_;
};

TEST_F(FontAtlasFile, TheBuildsAtlasIsTheFontBakedAgainAndSurvivesSaving) {
    FontAtlas built;
    ASSERT_EQ(built.Load(Renderer::kFontAtlas), "");
    ExpectSame(baked_, built);
    EXPECT_EQ(built.Kerning('A', 'V'), baked_.Kerning('A', 'V'));
    // A negative value pulls the pair together; without this check two zeros would satisfy the
    // comparison above.
    EXPECT_LT(baked_.Kerning('A', 'V'), 0.0f);
    const fs::path saved = folder_ / "saved.atlas";
    ASSERT_EQ(baked_.Save(saved.string()), "");
    // Stricter than ExpectSame: the whole file must match byte for byte, so baking and saving may
    // not depend on anything that varies between runs, such as memory addresses or the time.
    EXPECT_EQ(Bytes(saved), Bytes(Renderer::kFontAtlas)) << "baking is repeatable";
}

TEST_F(FontAtlasFile, ADamagedAtlasIsRefusedNamingTheFileAndKeepsWhatWasLoaded) {
    const fs::path good = folder_ / "good.atlas";
    ASSERT_EQ(baked_.Save(good.string()), "");
    // Every damaged case below is derived from these bytes, so each differs from a good file in
    // one respect only.
    const std::vector<char> bytes = Bytes(good);
    // Past the name and the three metrics: where the glyph count starts.
    const std::size_t glyphs = 21 + 12;
    std::vector<char> wrongName = bytes;
    // Byte 8 lies within the 21 bytes of the name, and the length is unchanged, so only the check
    // of the name can refuse this file.
    wrongName[8] = 'X';
    std::vector<char> trailing = bytes;
    // Nothing is missing here; the loader has to notice that bytes remain after the last pixel.
    trailing.push_back(0);
    const struct {
        const char* name;
        std::vector<char> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not an atlas"},
        {"another name", wrongName, "not an atlas"},
        {"the name only", {bytes.begin(), bytes.begin() + 21}, "cut short"},
        {"cut in the glyphs", {bytes.begin(), bytes.begin() + glyphs + 100}, "cut short"},
        {"cut in the pixels", {bytes.begin(), bytes.end() - 1}, "cut short"},
        {"a byte too many", trailing, "cut short or damaged"},
        {"a glyph count past the file",
         [&] {
             std::vector<char> huge = bytes;
             // The count takes four bytes after the 21 of the name and the 12 of the metrics, at
             // offsets 33 to 36. With all of them 0xFF the value is the same in either byte order
             // and far more than the file can hold.
             for (std::size_t i = 0; i < 4; ++i)
                 huge[glyphs + i] = static_cast<char>(0xFF);
             return huge;
         }(),
         "cut short"},
    };
    for (const auto& c : cases) {
        const fs::path file = folder_ / "bad.atlas";
        Write(file, c.bytes);
        // Starts from a loaded atlas, not an empty one, so the comparison at the end of the loop
        // shows that a refused load left the old contents whole.
        FontAtlas atlas = baked_;
        const std::string error = atlas.Load(file.string());
        // The path has to be in the message as well as the reason, or a failed start would not
        // tell which file to look at.
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        ExpectSame(atlas, baked_);
    }
    // Kept out of the table because the loop writes each of its files first, and this case needs
    // one that does not exist.
    FontAtlas atlas;
    EXPECT_NE(atlas.Load((folder_ / "none.atlas").string()).find("cannot be opened"),
              std::string::npos);
}

TEST_F(FontAtlasFile, BakingNeedsATrueTypeFont) {
    const fs::path notFont = folder_ / "not.ttf";
    // Four readable bytes, so the file opens and the refusal has to come from its contents.
    Write(notFont, {'h', 'o', 'l', 'a'});
    FontAtlas atlas;
    EXPECT_NE(atlas.Bake((folder_ / "none.ttf").string()).find("none.ttf: cannot be opened"),
              std::string::npos);
    EXPECT_NE(atlas.Bake(notFont.string()).find("not.ttf: not a TrueType font"), std::string::npos);
}

// A builder that keeps the line breaks of the texts it drew must lay out each text as a new one
// would, whatever it drew before: a text that grows, a narrower rectangle, another size, an
// older text back.
TEST(UiText, AKeptLayoutIsTheOneANewBuilderMakes) {
    FontAtlas font;
    ASSERT_EQ(font.Load(Renderer::kFontAtlas), "");
    // One builder lives through all the steps, so whatever it keeps from one is there to mislead
    // the next.
    const UiBuilder kept(font);
    // The height is the text size handed to AddText. The rectangle's own height stays 200, from y
    // 500 to 700.
    struct Step {
        std::string text;
        float width;
        float height;
    };
    // Each step but the first differs from an earlier one in as little as possible: an exact
    // repeat, then only the width, then only the size, then a longer text with the same beginning.
    // A layout looked up by too few of these would come back wrong.
    std::vector<Step> steps = {{"MANTEN PARA CORRER", 900, 60},    {"MANTEN PARA CORRER", 900, 60},
                               {"MANTEN PARA CORRER", 300, 60},    {"MANTEN PARA CORRER", 300, 90},
                               {"MANTEN PARA CORRER YA", 300, 90}, {"300", 400, 70},
                               {"MANTEN PARA CORRER", 900, 60}};
    // More texts than are kept, so the oldest have gone when the first comes back.
    for (int i = 0; i < 20; ++i)
        steps.push_back({std::to_string(i * 7), 400, 70});
    // The same text, width and size as the third step, now after twenty short numbers from 0 to
    // 133.
    steps.push_back({"MANTEN PARA CORRER", 300, 60});
    for (const Step& step : steps) {
        const Rect rect{{100.0f, 500.0f}, {100.0f + step.width, 700.0f}};
        std::vector<UiVertex> fromKept;
        std::vector<UiVertex> fromNew;
        kept.AddText(rect, step.text, step.height, TextAlignment::Center, glm::vec4(1.0f),
                     fromKept);
        // A temporary builder has no history, so its vertices are the reference.
        UiBuilder(font).AddText(rect, step.text, step.height, TextAlignment::Center,
                                glm::vec4(1.0f), fromNew);
        // Fatal because the loop below indexes both lists by the size of the first.
        ASSERT_EQ(fromKept.size(), fromNew.size()) << step.text << " " << step.width;
        // Two empty lists would be equal too, and the step would prove nothing.
        ASSERT_FALSE(fromKept.empty());
        for (std::size_t i = 0; i < fromKept.size(); ++i) {
            EXPECT_EQ(fromKept[i].position, fromNew[i].position)
                << step.text << " " << step.width << " " << i;
        }
    }
}

// A counter that pops grows with everything inside it about its centre, from the frame the pop
// begins to the one it ends: a builder that kept the last frame's vertices must make what a new
// one makes, at every size of the pop and after it. So too beside a bubble of no height whose
// text changes while it has none, as it grows and as it flattens again, and a clock after it
// that ticks meanwhile; and as much when the builder is told that the list is the one it was
// given before as when it looks everything up.
TEST(UiText, AKeptBuildIsTheOneANewBuilderMakesWhileACounterPops) {
    FontAtlas font;
    ASSERT_EQ(font.Load(Renderer::kFontAtlas), "");
    // With false the version passed to Build is 0 on every frame; with true it is the canvas's own
    // number for the drawn list. Both ways have to give the same vertices.
    for (const bool listKnown : {false, true}) {
        TestGame game;
        GameObject* canvas = game.engine.CreateObject("Ui");
        canvas->AddComponent<Canvas>();
        GameObject* counter = game.engine.CreateObject("Contador");
        counter->SetParent(canvas, false);
        counter->AddComponent<RectTransform>()->size = {300, 120};
        counter->transform.localPosition = {300, 800, 0};
        counter->AddComponent<Text>()->text = "120";
        GameObject* coin = game.engine.CreateObject("Moneda");
        // A child of the counter, so it must grow about the counter's centre and not its own.
        coin->SetParent(counter, false);
        coin->AddComponent<RectTransform>()->size = {80, 80};
        coin->AddComponent<Image>()->sprite = "coin";
        GameObject* other = game.engine.CreateObject("Nivel");
        other->SetParent(canvas, false);
        other->AddComponent<RectTransform>()->size = {200, 80};
        other->AddComponent<Text>()->text = "NIVEL 2";
        GameObject* bubble = game.engine.CreateObject("Burbuja");
        bubble->SetParent(canvas, false);
        bubble->AddComponent<RectTransform>()->size = {240, 180};
        // Flat from the start, so the builder first meets the bubble and its text while they have
        // no height.
        bubble->transform.localScale = {1, 0, 1};
        auto* bubbleImage = bubble->AddComponent<Image>();
        bubbleImage->sprite = "bubble";
        GameObject* face = game.engine.CreateObject("Cara");
        face->SetParent(bubble, false);
        auto* faceRect = face->AddComponent<RectTransform>();
        // Anchored to all four corners with no extra size, the face has exactly the bubble's
        // rectangle and flattens with it.
        faceRect->anchor = {{0, 0}, {1, 1}};
        faceRect->size = {0, 0};
        auto* faceText = face->AddComponent<Text>();
        faceText->text = "!";
        GameObject* clock = game.engine.CreateObject("Tiempo");
        clock->SetParent(canvas, false);
        clock->AddComponent<RectTransform>()->size = {200, 80};
        clock->transform.localPosition = {0, -600, 0};
        auto* clockText = clock->AddComponent<Text>();
        clockText->text = "0:10";
        // One entry per frame, in order, and each change stays for the frames after it. Repeated
        // pops such as 1.35 twice check a frame where nothing moves; the later entries change a
        // text, tint or scale, some in the same frame as a pop begins or ends.
        const struct {
            float pop;
            std::function<void()> change;
        } frames[] = {
            {1.0f, nullptr},
            {1.0f, nullptr},
            {1.1f, nullptr},
            {1.35f, nullptr},
            {1.35f, nullptr},
            {1.2f, nullptr},
            {1.0f, nullptr},
            {1.0f, nullptr},
            {1.0f, [&] { faceText->text = "?"; }},
            {1.0f, [&] { clockText->text = "0:11"; }},
            {1.0f,
             [&] {
                 bubbleImage->color = {1, 0.5f, 0.5f, 1};
             }},
            {1.0f, [&] { bubble->transform.localScale.y = 0.5f; }},
            {1.2f, [&] { bubble->transform.localScale.y = 1; }},
            {1.0f, [&] { bubble->transform.localScale.y = 0; }},
            {1.3f, [&] { faceText->text = "!!"; }},
            {1.0f, [&] { clockText->text = "0:12"; }},
            {1.0f,
             [&] {
                 bubbleImage->color = {0.2f, 0.5f, 1, 1};
             }},
            {1.0f, [&] { bubble->transform.localScale.y = 1; }},
        };
        SceneIndex index;
        UiBuilder kept(font);
        // No frame has a pop of 0, so the first frame counts as a change of pop and its corner is
        // expected to differ from the zero one.
        float lastPop = 0.0f;
        glm::vec2 lastCorner(0.0f);
        for (const auto& frame : frames) {
            const float pop = frame.pop;
            // The change comes before the engine's frame, the index is synced after it, and only
            // then is the list collected and built, so both builders see the same settled scene.
            if (frame.change) frame.change();
            game.Frames(1);
            index.Sync(game.engine);
            const std::vector<GameObject*>& drawn =
                game.engine.canvas().CollectDrawn(game.engine.objects(), game.engine.layout());
            // At a pop of exactly 1 there is no popping object at all, which is how the end of a
            // pop reaches the builder.
            const UiPop popping{pop != 1.0f ? counter : nullptr, pop};
            kept.Build(drawn, index, popping, listKnown ? game.engine.canvas().drawnVersion() : 0);
            const std::vector<UiVertex>& fromKept = kept.vertices();
            // Made anew for each frame and given no version, so it has nothing earlier to rely on.
            UiBuilder fresh(font);
            fresh.Build(drawn, index, popping);
            const std::vector<UiVertex>& fromNew = fresh.vertices();
            ASSERT_EQ(fromKept.size(), fromNew.size()) << pop << " " << listKnown;
            ASSERT_FALSE(fromKept.empty());
            for (std::size_t i = 0; i < fromKept.size(); ++i) {
                EXPECT_EQ(fromKept[i].position, fromNew[i].position) << pop << " " << i;
                EXPECT_EQ(fromKept[i].size, fromNew[i].size) << pop << " " << i;
                EXPECT_EQ(fromKept[i].color, fromNew[i].color) << pop << " " << i;
            }
            // The counter's first glyph moves with the pop, and only with it.
            EXPECT_EQ(fromKept[0].position == lastCorner, pop == lastPop) << pop;
            // Remembered for the check above: from 1.35 to 1.35 the corner must stay, and from
            // 1.35 to 1.2 it must move.
            lastPop = pop;
            lastCorner = fromKept[0].position;
        }
    }
}

}  // namespace
