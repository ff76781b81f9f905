#pragma once

#include <glm/glm.hpp>

#include "render/FigureLook.h"
#include "render/FigurePose.h"
#include "render/ShapeInstance.h"

// Where a figure hangs from its object: a character stands on its object's origin, as a model
// of a person would; one that rides on a back (or hangs limp) has its hips there, the point it
// sits on or is thrown about by.
enum class FigureAnchor { Feet, Hips };

// A character made of primitives: body, head and hair, two-part arms and legs, shoes. It is as
// tall as its body capsule (size y), as broad as the capsule's width allows, faces the object's
// forward (-Z) and hangs from its anchor at the object's origin.
class FigureBuilder {
  public:
    // Figure heights from the feet to the hips.
    static constexpr float kHipHeight = 0.5f;
    // A rider's capsule is the room she takes sitting; standing she is this much taller.
    static constexpr float kSeatedShare = 0.7f;

    // `originAboveGround`: metres from the object's origin down to the ground under it, for the
    // poses that lie down.
    static void Build(const glm::mat4& world, const glm::vec3& capsuleSize, FigureAnchor anchor,
                      const FigurePose& pose, const FigureLook& look, float originAboveGround,
                      ShapeLists& out);
};
