#pragma once

#include <glm/glm.hpp>

#include "render/FigureDraw.h"
#include "render/FigureLook.h"
#include "render/FigureParts.h"
#include "render/FigurePose.h"
#include "render/ShapeInstance.h"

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
    // The parts of a figure of that size, anchor and look, each in its joint's frame.
    static void Dress(const glm::vec3& capsuleSize, FigureAnchor anchor, const FigureLook& look,
                      FigureParts& out);
    // Appends the parts, their joints turned into this pose of a figure hanging from `world`.
    static void Place(const glm::mat4& world, const FigurePose& pose, float originAboveGround,
                      const FigureParts& parts, ShapeLists& out);
    // The same, the parts to be carried along by their joints when drawn: only the joints are
    // worked out here. False, and nothing added, when `out` holds as many figures as it can.
    static bool Rig(const glm::mat4& world, const FigurePose& pose, float originAboveGround,
                    FigureParts& parts, FigureDraw& out);
};
