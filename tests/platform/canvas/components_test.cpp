/*
 * Loads UI components from level files and checks the values they end up with, the defaults for
 * keys left out, and the messages for values that are refused. LoadFixture returns an empty string
 * on success and the error text otherwise. The last test covers writes from code, which are
 * clamped where a level file would be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

namespace {

template <typename T>
T* On(TestGame& game, const std::string& name) {
    GameObject* object = game.engine.Find(name);
    // A name that matches no object gives null instead of a call through a null pointer.
    return object == nullptr ? nullptr : object->GetComponent<T>();
}

TEST(UiComponents, ALevelFileSetsEveryKey) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("canvas/ui.json"), "");

    EXPECT_EQ(On<Canvas>(game, "Results")->sortOrder, 3);

    const RectTransform* bar = On<RectTransform>(game, "Bar");
    EXPECT_EQ(bar->anchor.min, glm::vec2(0.1f, 0.5f));
    EXPECT_EQ(bar->anchor.max, glm::vec2(0.9f, 0.5f));
    EXPECT_EQ(bar->pivot, glm::vec2(0.0f, 0.5f));
    // The anchors span x from 0.1 to 0.9, so a width of 0 adds nothing to that span. In y they
    // coincide, so 60 is the whole height.
    EXPECT_EQ(bar->size, glm::vec2(0.0f, 60.0f));
    const Image* barImage = On<Image>(game, "Bar");
    EXPECT_EQ(barImage->color, glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(barImage->sprite, "bar");
    EXPECT_FLOAT_EQ(barImage->fillAmount, 0.25f);

    const RectTransform* label = On<RectTransform>(game, "Label");
    EXPECT_EQ(label->anchor.min, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(label->anchor.max, glm::vec2(0.5f, 1.0f));
    const Text* text = On<Text>(game, "Label");
    EXPECT_EQ(text->text, "20 %");
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->alignment, TextAlignment::Right);
    EXPECT_EQ(text->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));

    EXPECT_FALSE(On<Button>(game, "Claim")->interactable);
    EXPECT_FALSE(On<Button>(game, "Claim")->onClick.IsSet());
    // What a level leaves out: a full white image, a centred element of 100x100.
    EXPECT_FLOAT_EQ(On<Image>(game, "Claim")->fillAmount, 1.0f);
    EXPECT_EQ(On<Image>(game, "Claim")->color, glm::vec4(1.0f));
    EXPECT_EQ(On<RectTransform>(game, "Claim")->ScreenRect().size(), glm::vec2(100.0f));
}

TEST(UiComponents, ALevelWithABadUiValueIsRefusedSayingWhereAndWhat) {
    struct Case {
        const char* file;
        std::string error;
    };
    // Each text is looked for as a part of the message, so most rows leave out the beginning. The
    // first row also pins the file, object, id and component.
    const Case cases[] = {
        {"fill_above_one.json",
         "fill_above_one.json: object 'Bar' (#bar), component Image, field 'fillAmount': "
         "expected a number from 0 to 1, got 1.5"},
        {"fill_negative.json", "field 'fillAmount': expected a number from 0 to 1, got -0.1"},
        {"fill_not_a_number.json",
         "field 'fillAmount': expected a number from 0 to 1, got \"half\""},
        {"alignment_unknown.json",
         "component Text, field 'alignment': expected \"left\", \"center\" or \"right\", got "
         "\"middle\""},
        {"font_size_zero.json", "field 'fontSize': must be positive, got 0"},
        {"anchor_in_pixels.json",
         "component RectTransform, field 'anchor': anchor values must be from 0 to 1"},
        {"anchor_corners_crossed.json", "field 'anchor': \"min\" must not lie beyond \"max\""},
        {"anchor_corner_missing.json", "field 'anchor': expected [x, y] or {\"min\": [x, y]"},
    };
    for (const Case& c : cases) {
        TestGame game;
        const std::string error = game.LoadFixture(std::string("canvas/broken/") + c.file);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
        // A refused level must leave no objects behind, not even those without a bad value.
        EXPECT_TRUE(game.engine.objects().empty()) << c.file;
    }
}

TEST(UiComponents, AFillWrittenByTheGameStaysWithinTheImage) {
    Image image;
    // Pairs of the value written and the value read back: 0.4 stays, 1.5 becomes 1 and -0.2
    // becomes 0.
    const std::pair<float, float> writes[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& [written, read] : writes) {
        image.fillAmount = written;
        EXPECT_FLOAT_EQ(image.fillAmount, read) << written;
    }
}

}  // namespace
