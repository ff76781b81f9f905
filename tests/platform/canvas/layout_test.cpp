/*
 * Builds chains of UI objects from Element values and compares their screen rectangles with ones
 * worked out by hand. The frame is 1080 by 1920 with its origin at the bottom left. An element's
 * pivot sits at its anchor plus its position, and the position, size and scale are multiplied by
 * the scales of the RectTransform parents above it. The later tests go the other way and place an
 * element by a frame point or a world position.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

// One link of a chain of UI objects, root first.
struct Element {
    Anchors anchor;
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
    glm::vec2 scale{1.0f};
    bool plain = false;  // an object with no RectTransform
};

// Both corners coincide, so the anchor adds no extent and size alone gives the width and height.
Anchors Point(float x, float y) {
    return {{x, y}, {x, y}};
}
// Here size is added to the span: -40 on a full-width span leaves 1080 - 40 = 1040, which is a
// margin of 20 on each side.
Anchors Span(glm::vec2 min, glm::vec2 max) {
    return {min, max};
}

// The chain's leaf.
RectTransform* Build(Engine& engine, const std::vector<Element>& chain) {
    GameObject* parent = nullptr;
    RectTransform* leaf = nullptr;
    for (const Element& e : chain) {
        GameObject* object = engine.CreateObject();
        object->SetParent(parent, false);
        // The depth of 7 takes no part in the layout. It is there so that a test can tell whether
        // placing an element changes z.
        object->transform.localPosition = glm::vec3(e.position, 7.0f);
        object->transform.localScale = glm::vec3(e.scale, 1.0f);
        // Cleared on each turn, so a chain that ends in a plain object returns null and not its
        // parent's RectTransform.
        leaf = nullptr;
        if (!e.plain) {
            leaf = object->AddComponent<RectTransform>();
            leaf->anchor = e.anchor;
            leaf->pivot = e.pivot;
            leaf->size = e.size;
        }
        parent = object;
    }
    return leaf;
}

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

// A parent of 400x400 at (100, 200) of the frame, drawn twice as large.
const Element kScaledCorner{.anchor = Point(0, 0),
                            .pivot = {0, 0},
                            .size = {400, 400},
                            .position = {100, 200},
                            .scale = {2, 2}};

TEST(RectLayout, PlacesElementsByAnchorPivotSizeAndScale) {
    struct Case {
        const char* what;
        std::vector<Element> chain;
        Rect expected;
    };
    // For the moved, scaled parent: it covers (100, 200) to (900, 1000), so the child's anchor is
    // (900, 1000). Its position of -10 doubles to -20 and its size of 50 to 100, which gives x
    // from 830 to 930. A mirrored element still reports min below max: its pivot is at x = 540 and
    // it extends left to 440.
    const Case cases[] = {
        {"centred in the frame", {{.size = {200, 100}}}, {{440, 910}, {640, 1010}}},
        {"offset from the bottom-right corner",
         {{.anchor = Point(1, 0), .pivot = {1, 0}, .size = {100, 50}, .position = {-20, 30}}},
         {{960, 30}, {1060, 80}}},
        {"stretched with a margin",
         {{.anchor = Span({0, 0}, {1, 1}), .size = {-40, -40}}},
         {{20, 20}, {1060, 1900}}},
        {"stretched along the top edge",
         {{.anchor = Span({0, 1}, {1, 1}), .pivot = {0.5f, 1}, .size = {0, 200}}},
         {{0, 1720}, {1080, 1920}}},
        {"scaled about a corner pivot",
         {{.pivot = {0, 0}, .scale = {2, 2}}},
         {{540, 960}, {740, 1160}}},
        {"scaled about its centre", {{.scale = {0.5f, 0.5f}}}, {{515, 935}, {565, 985}}},
        {"mirrored by a negative scale",
         {{.pivot = {0, 0}, .scale = {-1, 1}}},
         {{440, 960}, {540, 1060}}},
        {"anchored in a moved, scaled parent",
         {kScaledCorner, {.anchor = Point(1, 1), .size = {50, 50}, .position = {-10, 0}}},
         {{830, 950}, {930, 1050}}},
        {"three deep: parent scales reach the grandchild",
         {kScaledCorner,
          {.anchor = Point(0, 0), .pivot = {0, 0}, .position = {50, 50}, .scale = {0.5f, 0.5f}},
          {.anchor = Point(1, 1), .pivot = {1, 1}, .size = {20, 20}}},
         {{280, 380}, {300, 400}}},
        {"stretched over a shrunk, centred parent covers it",
         {{.size = {200, 200}, .scale = {0.5f, 0.5f}},
          {.anchor = Span({0, 0}, {1, 1}), .pivot = {0, 0}, .size = {0, 0}}},
         {{490, 910}, {590, 1010}}},
        {"under an object with no RectTransform, laid out in the frame",
         {{.position = {300, 300}, .scale = {3, 3}, .plain = true}, {}},
         {{490, 910}, {590, 1010}}},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the objects of earlier chains out of the scene.
        TestGame game;
        ExpectRect(Build(game.engine, c.chain)->ScreenRect(), c.expected, c.what);
    }
}

TEST(RectLayout, SetScreenPositionPutsThePivotOnTheFramePoint) {
    struct Case {
        const char* what;
        std::vector<Element> chain;
        Rect expected;  // with the pivot on (300, 700)
    };
    // In the first case the parent's scale makes the element 100 wide, so a centred pivot leaves
    // 50 on each side of 300. In the second the pivot is the top-right corner, so the 100 units
    // lie to the left of and below the point.
    const Case cases[] = {
        {"centre pivot in a scaled parent",
         {kScaledCorner, {.anchor = Point(1, 1), .size = {50, 50}}},
         {{250, 650}, {350, 750}}},
        {"corner pivot stretched in a shrunk parent",
         {{.size = {200, 200}, .scale = {0.5f, 0.5f}},
          {.anchor = Span({0, 0}, {1, 1}), .pivot = {1, 1}, .size = {0, 0}}},
         {{200, 600}, {300, 700}}},
    };
    for (const Case& c : cases) {
        TestGame game;
        RectTransform* leaf = Build(game.engine, c.chain);
        leaf->SetScreenPosition({300, 700});
        ExpectRect(leaf->ScreenRect(), c.expected, c.what);
        EXPECT_FLOAT_EQ(leaf->transform().localPosition.z, 7.0f) << c.what;
    }
}

// Pinning a bubble by its world position works when it hangs from the bottom-left corner of a
// canvas that spans the frame, as a world point mapped to the screen is in frame pixels.
TEST(RectLayout, AWorldPositionIsAFramePointForAnElementAnchoredAtTheCorner) {
    TestGame game;
    GameObject* canvas = game.engine.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* bubble = Build(game.engine, {{.anchor = Point(0, 0)}});
    bubble->gameObject().SetParent(canvas, false);
    // The canvas object sits at the origin unscaled, so the world position becomes the local one.
    // With the default centre anchor the same call would put the bubble at (300 + 540, 700 + 960).
    bubble->transform().SetPosition({300, 700, 12});
    EXPECT_EQ(bubble->ScreenRect().center(), glm::vec2(300, 700));
}

}  // namespace
