#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "render/FigureParts.h"
#include "render/GlFloatTexture.h"
#include "render/ShapeInstance.h"

// Figures posed on the GPU: each frame hands over only where each figure stands and how its
// joints are turned, and the figure pose program turns each part's joint and carries it along, the
// way FigureBuilder::Place does. A figure is a row of texels of the figure texture:
//   0-2  the top three rows of its object's matrix, scaled to the figure's height
//   3    the body's step from the anchor to its pivot (xyz) and the pivot's height (w)
//   4    the body's turns about Y, X and Z
//   5    the chest's turns about Y, X and Z
//   6    the head's turns about X and Z
//   7-8  each arm: the shoulder's turns about X, Z and Y and the elbow's about X
//   9-10 each leg: the hip's turns about X and Z and the knee's about X
//   11   the steps up to the chest and to the head, the shoulders' side and height
//   12   the step down to the elbows, the hips' side and height, the step down to the knees
// Angles in degrees; each side's already carry their side's sign.
struct FigureDraw {
    static constexpr std::size_t kTexelsPerFigure = 13;
    // A part's place w is its figure times this plus its joint.
    static constexpr std::size_t kPartCodesPerFigure = 16;
    // A figure a row of the figures' texture.
    static constexpr std::size_t kMostFigures = GlFloatTexture::kMostRows;

    std::array<std::vector<FigureInstance>, kShapeCount> byShape;
    std::vector<glm::vec4> texels;

    std::size_t figures() const { return texels.size() / kTexelsPerFigure; }
    void Clear() {
        for (auto& list : byShape)
            list.clear();
        texels.clear();
    }
};
