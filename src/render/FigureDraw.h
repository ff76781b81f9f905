#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

    // This frame's once it has ended.
    std::array<std::vector<FigureInstance>, kShapeCount> byShape;
    std::vector<glm::vec4> texels;

    std::size_t figures() const { return texels.size() / kTexelsPerFigure; }
    // A frame starts with no figures. The lists of parts are kept: from one frame to the next the
    // same figures come in the same order, their parts as they were.
    void Begin() { texels.clear(); }
    // The parts of `figure` (the next one: its texels already written), `made` telling them
    // apart from any other dressing (see FigureParts::made). Parts are put in one place at a
    // time, so a place that holds their making holds them as they were last put there.
    void Put(std::size_t figure, const std::array<std::vector<FigureInstance>, kShapeCount>& parts,
             std::uint64_t made) {
        // Nearly every frame finds them there already: only that test is worth making here.
        if (figure < put_.size() && put_[figure].made == made) return;
        PutAgain(figure, parts, made);
    }
    // Drops what the figures of the last frame that did not come again had put.
    void End() { Cut(figures()); }

  private:
    using Ends = std::array<std::uint32_t, kShapeCount>;
    struct Made {
        std::uint64_t made = 0;
        // Where its parts end in each list.
        Ends ends{};
    };

    // Cuts the lists at `figure` and appends its parts there.
    void PutAgain(std::size_t figure,
                  const std::array<std::vector<FigureInstance>, kShapeCount>& parts,
                  std::uint64_t made);
    // Keeps the parts of the figures before `figure` only.
    void Cut(std::size_t figure);

    // What each figure put, as last put: this frame's up to the last figure put, the last
    // frame's after it.
    std::vector<Made> put_;
};
