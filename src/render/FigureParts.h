#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/FigureLook.h"
#include "render/ShapeInstance.h"

// Where a figure hangs from its object: a character stands on its object's origin, as a model
// of a person would; one that rides on a back (or hangs limp) has its hips there, the point it
// sits on or is thrown about by.
enum class FigureAnchor { Feet, Hips };

// One part of a figure as the figure program reads it per instance: its centre in its joint's
// frame (w: which joint, see FigureDraw), its size and its colour.
struct FigureInstance {
    glm::vec4 place;
    glm::vec4 size;
    glm::vec4 color;
};

// A figure's primitives while its size, anchor and look stay. Each part keeps its place in the
// frame of the joint it hangs from, and its size and colour, so that a frame only turns the
// joints and carries the parts along.
struct FigureParts {
    enum Joint : std::uint8_t {
        kBody,
        kChest,
        kHead,
        // Left, then right, of each.
        kShoulder,
        kElbow = kShoulder + 2,
        kHip = kElbow + 2,
        kKnee = kHip + 2,
        kJointCount = kKnee + 2
    };
    // What they were made for.
    glm::vec3 capsuleSize{-1.0f};
    FigureAnchor anchor = FigureAnchor::Feet;
    FigureLook look;
    bool dressed = false;

    // In figure heights, from the capsule's size and the look.
    float height = 1.0f;
    float girth = 1.0f;
    float lift = 0.0f;
    // By shape, in the order they are drawn; the place's w is the joint plus `firstJoint`, the
    // number of the figure's first joint among those of the frame it was last drawn in (see
    // FigureDraw), which a figure keeps from frame to frame while the figures before it stay.
    std::array<std::vector<FigureInstance>, kShapeCount> byShape;
    float firstJoint = 0.0f;
    // Which dressing this is, told apart from every other in the program: a draw that holds
    // parts of this making in a figure's place holds these, numbered for that place.
    std::uint64_t made = 0;

    // A number no dressing had before.
    static std::uint64_t NextMaking();

    bool Fit(const glm::vec3& size, FigureAnchor anchorAt, const FigureLook& worn) const {
        return dressed && size == capsuleSize && anchorAt == anchor && worn == look;
    }
};
