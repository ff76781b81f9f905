/*
 * Checks that layer pairs listed in JSON stop colliding in both directions, that faulty sections
 * are refused with an exact message, and that loading a level applies its pairs to the physics
 * world. Reading a section and loading a fixture both give an empty string on success and the
 * error text otherwise, so the tests compare strings.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/LayerMatrixSection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "support/TestGame.h"

namespace {

TEST(LayerMatrixSection, IgnoresTheListedPairsBothWays) {
    LayerMatrix matrix;
    ASSERT_EQ(ReadLayerMatrix(nlohmann::json::parse(R"({"ignore": [[12, 13], [6, 6]]})"), matrix),
              "");
    EXPECT_FALSE(matrix.Collide(12, 13));
    EXPECT_FALSE(matrix.Collide(13, 12));
    EXPECT_FALSE(matrix.Collide(6, 6));
    EXPECT_TRUE(matrix.Collide(6, 7));
    // Layer 12 is named in a pair with 13, but that leaves it colliding with itself; only [6, 6]
    // turns a layer off against its own kind.
    EXPECT_TRUE(matrix.Collide(12, 12));
    EXPECT_TRUE(matrix.Collide(0, 31));
}

struct BadSection {
    const char* json;
    const char* error;
};

class LayerMatrixErrors : public ::testing::TestWithParam<BadSection> {};

TEST_P(LayerMatrixErrors, NameWhatIsWrong) {
    LayerMatrix matrix;
    EXPECT_EQ(ReadLayerMatrix(nlohmann::json::parse(GetParam().json), matrix), GetParam().error);
}

// Pairs are counted from zero: in [[1, 2], [3, 4, 5]] the first pair passes and the message names
// pair 1. Numbers outside 0..31 and fractions get the same message, ending with the value as
// written.
INSTANTIATE_TEST_SUITE_P(
    Sections, LayerMatrixErrors,
    ::testing::Values(BadSection{R"([[12, 13]])",
                                 R"(expected {"ignore": [[a, b], ...]}, got [[12,13]])"},
                      BadSection{R"({})", "needs 'ignore'"},
                      BadSection{R"({"ignore": [], "extra": 1})", "unknown key 'extra'"},
                      BadSection{R"({"ignore": [12, 13]})",
                                 "'ignore' pair 0: expected a pair of layers [a, b], got 12"},
                      BadSection{R"({"ignore": {"12": 13}})",
                                 R"('ignore' must be an array of pairs, got {"12":13})"},
                      BadSection{R"({"ignore": [[1, 2], [3, 4, 5]]})",
                                 "'ignore' pair 1: expected a pair of layers [a, b], got [3,4,5]"},
                      BadSection{R"({"ignore": [[1, 32]]})",
                                 "'ignore' pair 0: a layer must be an integer 0..31, got 32"},
                      BadSection{R"({"ignore": [[-1, 2]]})",
                                 "'ignore' pair 0: a layer must be an integer 0..31, got -1"},
                      BadSection{R"({"ignore": [[1.5, 2]]})",
                                 "'ignore' pair 0: a layer must be an integer 0..31, got 1.5"}));

TEST(LayerMatrixSection, AFaultyLevelIsRefusedWithTheFileAndTheKey) {
    TestGame game;
    const std::string error = game.LoadFixture("physics/broken_matrix.json");
    EXPECT_EQ(error,
              "broken_matrix.json: 'layerMatrix': 'ignore' pair 0: a layer must be an integer "
              "0..31, got 40");
}

TEST(LayerMatrixSection, TheNextLevelStartsWithEveryPairOn) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("physics/level.json"), "");
    // Shows that the first level really switched a pair off; without this the comparison after the
    // second load would prove nothing.
    EXPECT_FALSE(game.engine.physics().layers().Collide(13, 12));
    ASSERT_EQ(game.LoadFixture("physics/plain.json"), "");
    EXPECT_EQ(game.engine.physics().layers(), LayerMatrix());
}

}  // namespace
