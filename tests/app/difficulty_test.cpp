#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/headless/Difficulty.h"
#include "support/TestGame.h"

namespace {

// OutBounce's first arc, 7.5625 u^2, solved for u.
double BounceUntil(double share) {
    return std::sqrt(share / 7.5625);
}

// The window of a hammer worked out from its stroke and the runner, by hand: the mazo (4.4 x
// 0.5 x 0.6, its hub 2.6 left of the course and 0.6 up) clears the runner's capsule (radius 0.4,
// its top sphere's centre 1.4 up) once 2.6 sin a - 0.8 cos a > 0.25 + 0.4, that is above 30.93
// degrees. Its cycle from the race start: 0.5 s down, a rise to 90 degrees in 0.5 s and 1 s up
// (ease-out bounce, whose first arc is all that matters here), a fall in 0.2 s. The capsule is
// under the mazo over 0.6 + 2 x 0.4 units of its run, at 6 units a second.
double HammerWindowByHand() {
    const double clearAt = 30.93 / 90.0;
    const double open = 0.5 + 0.5 * BounceUntil(clearAt);
    const double shut = 2.0 + 0.2 * BounceUntil(1.0 - clearAt);
    return (shut - open) - 1.4 / 6.0;
}

TEST(DifficultyOfAFixture, OneHammersWindowIsTheOneWorkedOutByHand) {
    std::ostringstream unused;
    const Difficulty::Row row =
        Difficulty(unused, 2).Measure(1, TestGame::Fixture("difficulty/hammer.json"));
    ASSERT_TRUE(row.won);
    EXPECT_EQ(row.obstacles, 1);
    // One stop, before the hammer; its window to within the physics step at either edge.
    EXPECT_EQ(row.windows.find(';'), std::string::npos) << row.windows;
    EXPECT_NEAR(HammerWindowByHand(), 1.219, 0.001);
    EXPECT_NEAR(row.narrowest, HammerWindowByHand(), 0.05);
    // Anyone who waits for the hammer wins; holding on runs into it and stays down there.
    EXPECT_EQ(row.careful, 2);
    EXPECT_EQ(row.holder, 0);
}

}  // namespace
