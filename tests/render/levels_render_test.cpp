#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "app/headless/ScriptedInput.h"
#include "finales/Bailarines.h"
#include "finales/Piscina.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/store/Prefs.h"
#include "platform/view/MeshRenderer.h"
#include "render/FrameCapture.h"
#include "render/OffscreenGl.h"
#include "render/Palette.h"
#include "render/Renderer.h"
#include "render/SurfaceKind.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace {

// Lighting brightens and darkens a colour, but keeps its balance of red, green and blue.
bool SameHue(const glm::vec4& pixel, const glm::vec3& color, float tolerance = 0.035f) {
    const glm::vec3 p(pixel);
    const float sum = p.r + p.g + p.b;
    if (sum < 0.3f) return false;
    return glm::all(glm::lessThan(glm::abs(p / sum - color / (color.r + color.g + color.b)),
                                  glm::vec3(tolerance)));
}

// Frame pixels (1080x1920 from the bottom-left) to picture pixels (540x960 from the top).
glm::vec4 AtFrame(const FrameCapture& picture, float x, float y) {
    return picture.At(static_cast<int>(x * 0.5f),
                      OffscreenGl::kHeight - 1 - static_cast<int>(y * 0.5f));
}

// Every shipped level, drawn as a player sees it.
class ShippedLevelFrames : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ASSERT_EQ(OffscreenGl::Open(), "");
        ASSERT_EQ(renderer.Init(), "");
        ASSERT_EQ(game.engine.LoadBuild(), "");
        ASSERT_EQ(game.engine.LoadSceneNow(GetParam()), "");
    }
    void TearDown() override { Prefs::Close(); }

    FrameCapture Draw() {
        renderer.Render(game.engine, OffscreenGl::kWidth, OffscreenGl::kHeight, 1.0f / 60.0f);
        return FrameCapture::Read(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }
    // The share of a part of the picture (rows from `top` down, the middle third of the columns
    // or all of them) that shows the track's colour.
    static double TrackShare(const FrameCapture& picture, int top, bool middleOnly) {
        int track = 0;
        int samples = 0;
        const int left = middleOnly ? OffscreenGl::kWidth / 3 : 0;
        const int right = middleOnly ? 2 * OffscreenGl::kWidth / 3 : OffscreenGl::kWidth;
        for (int y = top; y < OffscreenGl::kHeight; y += 8) {
            for (int x = left; x < right; x += 8) {
                ++samples;
                track += SameHue(picture.At(x, y), palette::kTrackTop) ? 1 : 0;
            }
        }
        return static_cast<double>(track) / samples;
    }
    void Play() {
        ScriptedInput script;
        ASSERT_EQ(script.Load(WinningInput(GetParam()).string()), "");
        for (const TouchEvent& event : script.events())
            game.engine.input().Queue(event);
    }

    TestGame game;
    Renderer renderer;
};

TEST_P(ShippedLevelFrames, TheStartShowsTheTrackAndTheTapToStartSign) {
    game.Frames(1);
    const FrameCapture start = Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The intro camera shows the course from the side.
    EXPECT_GT(TrackShare(start, 0, false), 0.02);
    // The sign's middle changes when the sign goes: it is drawn, not background.
    game.engine.Find("Cartel")->SetActive(false);
    const FrameCapture without = Draw();
    // Below the couples, so that it never covers their heads.
    const glm::vec4 a = AtFrame(start, 300, 630);
    const glm::vec4 b = AtFrame(without, 300, 630);
    EXPECT_GT(glm::length(glm::vec3(a - b)), 0.05f);
}

TEST_P(ShippedLevelFrames, AMidRaceFrameDrawsTheCourseBehindTheCouple) {
    Play();
    game.RunUntil(10.0);
    const FrameCapture race = Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Behind the couple the course runs down the middle of the lower half.
    EXPECT_GT(TrackShare(race, OffscreenGl::kHeight / 2, true), 0.1);
}

class PoolLevelFrames : public ShippedLevelFrames {};
class MudPitLevelFrames : public ShippedLevelFrames {};

TEST_P(PoolLevelFrames, TheResultsBarIsFilledInProportionToTheProgress) {
    Play();
    game.RunUntil(70.0);
    ASSERT_NE(game.engine.Find("BarraDesbloqueo"), nullptr);
    ASSERT_TRUE(game.engine.Find("BarraDesbloqueo")->activeInHierarchy());
    const FrameCapture results = Draw();
    // The bar spans x 150..930 at y 1080 of the frame; the first level fills a fifth of it.
    const glm::vec3 fill(0.95f, 0.35f, 0.55f);
    EXPECT_TRUE(SameHue(AtFrame(results, 200, 1080), fill, 0.06f));
    EXPECT_FALSE(SameHue(AtFrame(results, 600, 1080), fill, 0.06f));
}

TEST_P(ShippedLevelFrames, ThePoolDrawsAsWaterAndTheMudPitAsMud) {
    const auto drawsAs = [](const GameObject& finale, SurfaceLook look) {
        std::vector<MeshRenderer*> shapes;
        finale.GetComponentsInChildren(shapes);
        for (const MeshRenderer* shape : shapes) {
            if (SurfaceOf(shape->gameObject(), *shape) == look) return true;
        }
        return false;
    };
    int finales = 0;
    for (const auto& object : game.engine.objects()) {
        if (object->GetComponent<Piscina>() != nullptr) {
            ++finales;
            EXPECT_TRUE(drawsAs(*object, SurfaceLook::Water)) << object->name;
        }
        if (object->GetComponent<Bailarines>() != nullptr) {
            ++finales;
            EXPECT_TRUE(drawsAs(*object, SurfaceLook::Mud)) << object->name;
        }
    }
    EXPECT_EQ(finales, 1);
}

TEST_P(MudPitLevelFrames, AMudPitFinaleEndsOnTheCompletedScreen) {
    Play();
    game.RunUntil(70.0);
    const FrameCapture results = Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The green button to the next level spans x 260..820 at y 400 of the frame, its label in
    // the middle.
    EXPECT_TRUE(SameHue(AtFrame(results, 300, 400), glm::vec3(0.3f, 0.8f, 0.4f), 0.06f));
}

INSTANTIATE_TEST_SUITE_P(Build, ShippedLevelFrames, ::testing::ValuesIn(ShippedLevels()));
INSTANTIATE_TEST_SUITE_P(Build, PoolLevelFrames,
                         ::testing::ValuesIn(ShippedLevelsPlacing("Piscina")));
INSTANTIATE_TEST_SUITE_P(Build, MudPitLevelFrames,
                         ::testing::ValuesIn(ShippedLevelsPlacing("Barro")));

}  // namespace
