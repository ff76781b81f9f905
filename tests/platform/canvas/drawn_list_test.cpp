#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

// The canvas system keeps its list while nothing it was made from changes. Whatever changes
// between two calls, even with no frame run in between (a renderer asks after the frame, a tap
// in the middle of one), the list must be the one a system that has kept nothing makes.
TEST(DrawnList, AKeptListIsTheOneANewSystemMakesAfterEveryChange) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("canvas/buttons.json"), "");
    Engine& engine = game.engine;
    const auto object = [&engine](const char* name) { return engine.Find(name); };
    const auto canvas = [&object](const char* name) {
        return object(name)->GetComponent<Canvas>();
    };
    // Only a layout's place holder: switching it tells no component.
    engine.CreateObject("Spacer")->SetParent(object("Hud"), false);
    const struct {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"an object switched off", [&] { object("Play")->SetActive(false); }},
        {"an object switched on", [&] { object("Play")->SetActive(true); }},
        {"an object of no component switched off", [&] { object("Spacer")->SetActive(false); }},
        {"a canvas's object switched off", [&] { object("Menu")->SetActive(false); }},
        {"a canvas's object switched on", [&] { object("Menu")->SetActive(true); }},
        {"a canvas disabled", [&] { canvas("Hud")->SetEnabled(false); }},
        {"a canvas enabled", [&] { canvas("Hud")->SetEnabled(true); }},
        {"a canvas sent in front", [&] { canvas("Menu")->sortOrder = 1; }},
        {"a button hung under the other canvas",
         [&] { object("Play")->SetParent(object("Menu"), false); }},
        {"an object marked for destroying", [&] { engine.Destroy(object("Skin")); }},
        {"a canvas's object marked for destroying", [&] { engine.Destroy(object("Menu")); }},
    };
    CanvasSystem& kept = engine.canvas();
    std::vector<GameObject*> before = kept.CollectDrawn(engine.objects(), engine.layout());
    for (const auto& step : steps) {
        step.make();
        const std::vector<GameObject*> listed =
            kept.CollectDrawn(engine.objects(), engine.layout());
        EXPECT_EQ(listed, CanvasSystem().CollectDrawn(engine.objects(), engine.layout()))
            << step.change;
        EXPECT_NE(listed, before) << step.change << " shows in the list";
        before = listed;
    }
}

}  // namespace
