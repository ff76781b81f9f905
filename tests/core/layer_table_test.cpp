/*
 * Looks up layer and tag pairs in a small constant table and checks that the first row that fits
 * gives the value, or nothing when no row does. Row order is therefore part of the table's
 * meaning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/LayerTable.h"

namespace {

using Table = LayerTable<int>;

// Layer 4 by tag, with a row for any other tag after them; layer 7 for any tag, listed twice.
constexpr Table::Row kRows[] = {
    {4, "Primer", 10}, {4, "Segundo", 11}, {4, nullptr, 19}, {7, nullptr, 70}, {7, nullptr, 71},
};
constexpr Table kTable{kRows};

struct Lookup {
    const char* name;
    int layer;
    const char* tag;
    std::optional<int> expected;
};

class LayerTableFind : public ::testing::TestWithParam<Lookup> {};

TEST_P(LayerTableFind, GivesTheFirstMatchingRow) {
    // Both sides are optionals, so a missing row and a wrong value fail the same comparison.
    EXPECT_EQ(kTable.Find(GetParam().layer, GetParam().tag), GetParam().expected);
}

// Tercer on layer 4 passes over both tagged rows and gets 19 from the null one.
INSTANTIATE_TEST_SUITE_P(Rows, LayerTableFind,
                         ::testing::Values(Lookup{"TaggedRow", 4, "Segundo", 11},
                                           Lookup{"AnyTagAfterTheTaggedOnes", 4, "Tercer", 19},
                                           Lookup{"AnyTagWithNoTag", 7, "", 70},
                                           Lookup{"FirstOfTwoRows", 7, "Primer", 70},
                                           Lookup{"UnlistedLayer", 5, "Primer", std::nullopt}),
                         [](const ::testing::TestParamInfo<Lookup>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
