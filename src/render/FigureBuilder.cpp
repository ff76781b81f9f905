#include "render/FigureBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Proportions in figure heights, a little head-heavy so a character reads at phone size.
constexpr float kPelvis = FigureBuilder::kHipHeight;
constexpr float kHipSide = 0.07f;
constexpr float kThigh = 0.235f;
constexpr float kShin = 0.22f;
constexpr float kSpine = 0.285f;
constexpr float kShoulderSide = 0.125f;
constexpr float kShoulderHeight = 0.245f;
constexpr float kUpperArm = 0.145f;
constexpr float kForearm = 0.135f;
constexpr float kHeadCentre = 0.11f;

const glm::vec3 kX(1.0f, 0.0f, 0.0f);
const glm::vec3 kY(0.0f, 1.0f, 0.0f);
const glm::vec3 kZ(0.0f, 0.0f, 1.0f);
const Color kEyes(0.10f, 0.08f, 0.12f);

glm::mat4 Rotation(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

// A third of a pose's joints are straight: their turn is the same matrix every time, so it is
// worked out once.
glm::mat4 Turn(float degrees, const glm::vec3& axis) {
    static const glm::mat4 kStraight[3] = {Rotation(0.0f, kX), Rotation(0.0f, kY),
                                           Rotation(0.0f, kZ)};
    if (degrees == 0.0f && !std::signbit(degrees)) {
        if (&axis == &kX) return kStraight[0];
        if (&axis == &kY) return kStraight[1];
        if (&axis == &kZ) return kStraight[2];
    }
    return Rotation(degrees, axis);
}

glm::mat4 Move(const glm::vec3& by) {
    return glm::translate(glm::mat4(1.0f), by);
}

Color Shade(const Color& color, float factor) {
    return Color(glm::vec4(glm::vec3(color) * factor, color.a));
}

// A limb first swings out to its side (roll), then that swings forward and up (pitch), so an arm
// raised high with some roll ends up and out, never across the head.

// Puts parts into the lists through the figure's own frame.
class Parts {
  public:
    Parts(const glm::mat4& figure, ShapeLists& out) : figure_(figure), out_(out) {}

    void Put(MeshShape shape, const glm::mat4& frame, const glm::vec3& centre,
             const glm::vec3& size, const Color& color) {
        ShapeInstance instance;
        instance.model = figure_ * frame * Move(centre);
        instance.size = glm::vec4(size, 0.0f);
        instance.color = color;
        out_.Add(shape, instance);
    }
    // A limb part hanging down from its joint along the frame's -Y.
    void Limb(const glm::mat4& joint, float length, float thickness, const Color& color) {
        Put(MeshShape::Capsule, joint, {0.0f, -length * 0.5f, 0.0f},
            {thickness, length + thickness, thickness}, color);
    }

  private:
    glm::mat4 figure_;
    ShapeLists& out_;
};

void Head(Parts& parts, const glm::mat4& head, const FigureLook& look) {
    const glm::vec3 c(0.0f, kHeadCentre, -0.005f);
    parts.Put(MeshShape::Sphere, head, c, {0.20f, 0.215f, 0.205f}, look.skin);
    for (float side : {-1.0f, 1.0f})
        parts.Put(MeshShape::Sphere, head, c + glm::vec3(side * 0.04f, 0.015f, -0.094f),
                  {0.028f, 0.036f, 0.02f}, kEyes);
    if (look.hairStyle != HairStyle::Bald && look.hat != HatStyle::Beanie) {
        parts.Put(MeshShape::Sphere, head, c + glm::vec3(0.0f, 0.028f, 0.016f),
                  {0.215f, 0.19f, 0.215f}, look.hair);
    }
    if (look.hairStyle == HairStyle::Long) {
        parts.Put(MeshShape::Capsule, head, c + glm::vec3(0.0f, -0.055f, 0.06f),
                  {0.19f, 0.23f, 0.13f}, look.hair);
    } else if (look.hairStyle == HairStyle::Bun) {
        parts.Put(MeshShape::Sphere, head, c + glm::vec3(0.0f, 0.09f, 0.07f), glm::vec3(0.1f),
                  look.hair);
    }
    if (look.glasses) {
        parts.Put(MeshShape::Box, head, c + glm::vec3(0.0f, 0.015f, -0.1f), {0.17f, 0.04f, 0.02f},
                  kEyes);
    }
    switch (look.hat) {
        case HatStyle::Cap:
            parts.Put(MeshShape::Sphere, head, c + glm::vec3(0.0f, 0.05f, 0.0f),
                      {0.225f, 0.14f, 0.225f}, look.accessory);
            parts.Put(MeshShape::Box, head, c + glm::vec3(0.0f, 0.05f, -0.11f),
                      {0.17f, 0.02f, 0.1f}, look.accessory);
            break;
        case HatStyle::Beanie:
            parts.Put(MeshShape::Sphere, head, c + glm::vec3(0.0f, 0.045f, 0.005f),
                      {0.23f, 0.18f, 0.23f}, look.accessory);
            break;
        case HatStyle::TopHat:
            parts.Put(MeshShape::Cylinder, head, c + glm::vec3(0.0f, 0.17f, 0.0f),
                      {0.15f, 0.16f, 0.15f}, look.accessory);
            parts.Put(MeshShape::Cylinder, head, c + glm::vec3(0.0f, 0.09f, 0.0f),
                      {0.25f, 0.015f, 0.25f}, look.accessory);
            break;
        case HatStyle::None:
            break;
    }
}

void Arms(Parts& parts, const glm::mat4& chest, const FigurePose& pose, const FigureLook& look,
          float girth) {
    const Color sleeve = look.female ? look.skin : look.top;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const glm::mat4 shoulder =
            chest * Move({sign * kShoulderSide * girth, kShoulderHeight, 0.0f}) *
            Turn(pose.shoulderPitch[side], kX) * Turn(sign * pose.shoulderRoll[side], kZ) *
            Turn(sign * pose.shoulderTwist[side], kY);
        parts.Limb(shoulder, kUpperArm, 0.072f * girth, sleeve);
        const glm::mat4 elbow =
            shoulder * Move({0.0f, -kUpperArm, 0.0f}) * Turn(pose.elbow[side], kX);
        parts.Limb(elbow, kForearm, 0.062f * girth, look.skin);
        parts.Put(MeshShape::Sphere, elbow, {0.0f, -kForearm - 0.01f, 0.0f}, glm::vec3(0.072f),
                  look.skin);
    }
}

void Legs(Parts& parts, const glm::mat4& body, const FigurePose& pose, const FigureLook& look,
          float girth) {
    const Color thigh = look.female ? look.skin : look.bottom;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const glm::mat4 hip = body * Move({sign * kHipSide * girth, kPelvis - 0.02f, 0.0f}) *
                              Turn(pose.hipPitch[side], kX) * Turn(sign * pose.hipRoll[side], kZ);
        parts.Limb(hip, kThigh, 0.095f * girth, thigh);
        const glm::mat4 knee = hip * Move({0.0f, -kThigh, 0.0f}) * Turn(-pose.knee[side], kX);
        parts.Limb(knee, kShin, 0.08f * girth, look.female ? look.skin : look.bottom);
        parts.Put(MeshShape::Box, knee, {0.0f, -kShin + 0.005f, -0.03f},
                  {0.085f * girth, 0.06f, 0.15f}, look.shoes);
    }
}

}  // namespace

void FigureBuilder::Build(const glm::mat4& world, const glm::vec3& capsuleSize, FigureAnchor anchor,
                          const FigurePose& pose, const FigureLook& look, float originAboveGround,
                          ShapeLists& out) {
    const float height = std::max(capsuleSize.y, 0.05f);
    const float width = std::min(capsuleSize.x, capsuleSize.z);
    const float girth =
        std::clamp(width / (0.28f * height), 0.7f, 1.5f) * (look.female ? 0.9f : 1.0f);
    const float lift = anchor == FigureAnchor::Hips ? kPelvis : 0.0f;
    // Lying down brings the feet to the ground, up or down from wherever the anchor put them.
    const float drop = pose.toGround * (originAboveGround / height - lift);
    const glm::mat4 figure =
        world * glm::scale(glm::mat4(1.0f), glm::vec3(height)) * Move({0.0f, -lift, 0.0f});
    Parts parts(figure, out);

    const glm::mat4 body = Move(pose.offset - glm::vec3(0.0f, drop, 0.0f)) *
                           Move({0.0f, pose.pivot, 0.0f}) * Turn(pose.yaw, kY) *
                           Turn(-(pose.pitch + pose.spin), kX) * Turn(-pose.roll, kZ) *
                           Move({0.0f, -pose.pivot, 0.0f});
    const glm::mat4 chest = body * Move({0.0f, kPelvis, 0.0f}) * Turn(pose.spineYaw, kY) *
                            Turn(-pose.spinePitch, kX) * Turn(-pose.spineRoll, kZ);
    const glm::mat4 head =
        chest * Move({0.0f, kSpine, 0.0f}) * Turn(-pose.headPitch, kX) * Turn(-pose.headRoll, kZ);

    const glm::vec3 torso =
        look.female ? glm::vec3(0.20f, 0.30f, 0.14f) : glm::vec3(0.23f, 0.30f, 0.15f);
    parts.Put(MeshShape::Capsule, chest, {0.0f, 0.14f, 0.0f}, torso * glm::vec3(girth, 1.0f, girth),
              look.top);
    parts.Put(MeshShape::Capsule, chest, {0.0f, kSpine - 0.01f, 0.0f}, {0.06f, 0.07f, 0.06f},
              look.skin);
    // Hips: shorts for him, a short skirt of her top's colour for her.
    const glm::vec3 hips =
        look.female ? glm::vec3(0.24f, 0.14f, 0.17f) : glm::vec3(0.21f, 0.12f, 0.145f);
    parts.Put(MeshShape::Capsule, body, {0.0f, kPelvis - (look.female ? 0.02f : 0.0f), 0.0f},
              hips * glm::vec3(girth, 1.0f, girth),
              look.female ? Shade(look.top, 0.8f) : look.bottom);
    if (look.bag) {
        parts.Put(MeshShape::Box, chest, {0.0f, 0.15f, 0.1f * girth}, {0.17f * girth, 0.18f, 0.08f},
                  look.accessory);
    }
    Head(parts, head, look);
    Arms(parts, chest, pose, look, girth);
    Legs(parts, body, pose, look, girth);
}
