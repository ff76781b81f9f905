/*
 * Checks that FigureBuilder::Rig writes each angle of a pose into one lane of the figure's angle
 * texels, with the right sign, and leaves the other lanes it reads at zero. Each case sets a
 * single angle in an otherwise default pose, rigs parts that Dress has filled, then sweeps the
 * whole angle block. The table at the end is therefore the map of that block, and a change to the
 * order or sign in which Rig packs angles needs the same change there.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "render/FigureBuilder.h"
#include "render/FigureDraw.h"
#include "render/FigureLook.h"
#include "render/FigureParts.h"
#include "render/FigurePose.h"

namespace {

// Where the figure program reads each angle of a pose, with the sign it reads it with.
struct AngleCase {
    std::string name;
    std::function<float&(FigurePose&)> angle;
    // Counted from the figure's first texel, not from the first angle: the angle block starts at
    // texel 4, so the table runs from 4 to 9.
    std::size_t texel;
    int lane;
    // The sideways angles mirror: hip roll, shoulder roll and shoulder twist are -1 for index 0
    // (left) and +1 for index 1 (right), while knees, elbows and the pitches keep one sign on both
    // sides.
    float sign;
};

class FigureRigAngles : public testing::TestWithParam<AngleCase> {};

TEST_P(FigureRigAngles, EachAngleReachesItsLaneWithItsSideSign) {
    const AngleCase& c = GetParam();
    FigureParts parts;
    FigureBuilder::Dress({0.5f, 1.8f, 0.5f}, FigureAnchor::Feet, FigureLook{}, parts);
    FigurePose pose;
    // One angle at a time, so a lane that reads another angle, or the wrong sign, shows.
    c.angle(pose) = 37.25f;
    FigureDraw draw;
    draw.Begin();
    ASSERT_TRUE(FigureBuilder::Rig(glm::mat4(1.0f), pose, 0.0f, parts, draw));
    // Fatal, because the loops below index the texels directly and a short list would be read past
    // its end.
    ASSERT_EQ(draw.texels.size(), FigureDraw::kTexelsPerFigure);
    for (std::size_t texel = 4; texel < 4 + FigureDraw::kAngleTexels; ++texel) {
        for (int lane = 0; lane < 4; ++lane) {
            // The last row's last two lanes are not read.
            if (texel == 9 && lane >= 2) continue;
            // For leftKnee this is -37.25 at texel 7, lane 0, and 0 elsewhere. The exact
            // comparison holds because 37.25 has an exact float value and a negated zero still
            // equals zero. Pitch and spin name the same lane, so either one alone must reach it.
            const float expected = texel == c.texel && lane == c.lane ? c.sign * 37.25f : 0.0f;
            EXPECT_EQ(draw.texels[texel][lane], expected) << "texel " << texel << " lane " << lane;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pose, FigureRigAngles,
    testing::Values(
        AngleCase{"yaw", [](FigurePose& p) -> float& { return p.yaw; }, 4, 0, 1.0f},
        AngleCase{"pitch", [](FigurePose& p) -> float& { return p.pitch; }, 4, 1, -1.0f},
        AngleCase{"spin", [](FigurePose& p) -> float& { return p.spin; }, 4, 1, -1.0f},
        AngleCase{"roll", [](FigurePose& p) -> float& { return p.roll; }, 4, 2, -1.0f},
        AngleCase{"headRoll", [](FigurePose& p) -> float& { return p.headRoll; }, 4, 3, -1.0f},
        AngleCase{"spineYaw", [](FigurePose& p) -> float& { return p.spineYaw; }, 5, 0, 1.0f},
        AngleCase{"spinePitch", [](FigurePose& p) -> float& { return p.spinePitch; }, 5, 1, -1.0f},
        AngleCase{"spineRoll", [](FigurePose& p) -> float& { return p.spineRoll; }, 5, 2, -1.0f},
        AngleCase{"headPitch", [](FigurePose& p) -> float& { return p.headPitch; }, 5, 3, -1.0f},
        AngleCase{"leftHipPitch", [](FigurePose& p) -> float& { return p.hipPitch[0]; }, 6, 0,
                  1.0f},
        AngleCase{"rightHipPitch", [](FigurePose& p) -> float& { return p.hipPitch[1]; }, 6, 1,
                  1.0f},
        AngleCase{"leftHipRoll", [](FigurePose& p) -> float& { return p.hipRoll[0]; }, 6, 2, -1.0f},
        AngleCase{"rightHipRoll", [](FigurePose& p) -> float& { return p.hipRoll[1]; }, 6, 3, 1.0f},
        AngleCase{"leftKnee", [](FigurePose& p) -> float& { return p.knee[0]; }, 7, 0, -1.0f},
        AngleCase{"rightKnee", [](FigurePose& p) -> float& { return p.knee[1]; }, 7, 1, -1.0f},
        AngleCase{"leftShoulderPitch", [](FigurePose& p) -> float& { return p.shoulderPitch[0]; },
                  7, 2, 1.0f},
        AngleCase{"rightShoulderPitch", [](FigurePose& p) -> float& { return p.shoulderPitch[1]; },
                  7, 3, 1.0f},
        AngleCase{"leftShoulderRoll", [](FigurePose& p) -> float& { return p.shoulderRoll[0]; }, 8,
                  0, -1.0f},
        AngleCase{"rightShoulderRoll", [](FigurePose& p) -> float& { return p.shoulderRoll[1]; }, 8,
                  1, 1.0f},
        AngleCase{"leftShoulderTwist", [](FigurePose& p) -> float& { return p.shoulderTwist[0]; },
                  8, 2, -1.0f},
        AngleCase{"rightShoulderTwist", [](FigurePose& p) -> float& { return p.shoulderTwist[1]; },
                  8, 3, 1.0f},
        AngleCase{"leftElbow", [](FigurePose& p) -> float& { return p.elbow[0]; }, 9, 0, 1.0f},
        AngleCase{"rightElbow", [](FigurePose& p) -> float& { return p.elbow[1]; }, 9, 1, 1.0f}),
    [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

}  // namespace
