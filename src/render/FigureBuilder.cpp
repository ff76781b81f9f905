#include "render/FigureBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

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

const Color kEyes(0.10f, 0.08f, 0.12f);

// A frame of the figure in world space, moved and turned in place: a step changes only the
// columns it must, where a product with a whole matrix would cost several times as much, and a
// straight joint costs nothing.
class Frame {
  public:
    explicit Frame(const glm::mat4& matrix) : m_(matrix) {}

    Frame& Move(const glm::vec3& by) {
        // Most steps go straight up or down their frame: the other two products are zeros.
        if (by.x == 0.0f && by.z == 0.0f) {
            m_[3] += m_[1] * by.y;
        } else {
            m_[3] += m_[0] * by.x + m_[1] * by.y + m_[2] * by.z;
        }
        return *this;
    }
    Frame& TurnX(float degrees) { return Turn(degrees, 1, 2); }
    Frame& TurnY(float degrees) { return Turn(degrees, 2, 0); }
    Frame& TurnZ(float degrees) { return Turn(degrees, 0, 1); }

    // Where a point of the frame lies, as a matrix carrying the frame's turn and scale there.
    glm::mat4 At(const glm::vec3& point) const { return Frame(m_).Move(point).m_; }

  private:
    // The rotation from axis `a` toward axis `b`.
    Frame& Turn(float degrees, int a, int b) {
        if (degrees == 0.0f) return *this;
        const float radians = glm::radians(degrees);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const glm::vec4 along = m_[a];
        const glm::vec4 toward = m_[b];
        m_[a] = along * c + toward * s;
        m_[b] = toward * c - along * s;
        return *this;
    }

    glm::mat4 m_;
};

Color Shade(const Color& color, float factor) {
    return Color(glm::vec4(glm::vec3(color) * factor, color.a));
}

// A limb first swings out to its side (roll), then that swings forward and up (pitch), so an arm
// raised high with some roll ends up and out, never across the head.

// Records each part with the joint it hangs from.
class Parts {
  public:
    explicit Parts(FigureParts& out) : out_(out) {}

    void Put(MeshShape shape, std::uint8_t joint, const glm::vec3& centre, const glm::vec3& size,
             const Color& color) {
        out_.byShape[static_cast<std::size_t>(shape)].push_back(
            {glm::vec4(centre, static_cast<float>(joint)), glm::vec4(size, 0.0f), color});
    }
    // A limb part hanging down from its joint along the frame's -Y.
    void Limb(std::uint8_t joint, float length, float thickness, const Color& color) {
        Put(MeshShape::Capsule, joint, {0.0f, -length * 0.5f, 0.0f},
            {thickness, length + thickness, thickness}, color);
    }

  private:
    FigureParts& out_;
};

void Head(Parts& parts, const FigureLook& look) {
    constexpr std::uint8_t head = FigureParts::kHead;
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

void Arms(Parts& parts, const FigureLook& look, float girth) {
    const Color sleeve = look.female ? look.skin : look.top;
    for (std::uint8_t side = 0; side < 2; ++side) {
        const auto shoulder = static_cast<std::uint8_t>(FigureParts::kShoulder + side);
        const auto elbow = static_cast<std::uint8_t>(FigureParts::kElbow + side);
        parts.Limb(shoulder, kUpperArm, 0.072f * girth, sleeve);
        parts.Limb(elbow, kForearm, 0.062f * girth, look.skin);
        parts.Put(MeshShape::Sphere, elbow, {0.0f, -kForearm - 0.01f, 0.0f}, glm::vec3(0.072f),
                  look.skin);
    }
}

void Legs(Parts& parts, const FigureLook& look, float girth) {
    const Color thigh = look.female ? look.skin : look.bottom;
    for (std::uint8_t side = 0; side < 2; ++side) {
        const auto hip = static_cast<std::uint8_t>(FigureParts::kHip + side);
        const auto knee = static_cast<std::uint8_t>(FigureParts::kKnee + side);
        parts.Limb(hip, kThigh, 0.095f * girth, thigh);
        parts.Limb(knee, kShin, 0.08f * girth, look.female ? look.skin : look.bottom);
        parts.Put(MeshShape::Box, knee, {0.0f, -kShin + 0.005f, -0.03f},
                  {0.085f * girth, 0.06f, 0.15f}, look.shoes);
    }
}

// The joints' frames in the world for this pose, each turned as its parent's was and then by
// its own angles.
std::array<Frame, FigureParts::kJointCount> Joints(const glm::mat4& world, const FigurePose& pose,
                                                   const FigureParts& parts,
                                                   float originAboveGround) {
    const float height = parts.height;
    const float girth = parts.girth;
    const float lift = parts.lift;
    // Lying down brings the feet to the ground, up or down from wherever the anchor put them.
    const float drop = pose.toGround * (originAboveGround / height - lift);
    Frame body(glm::scale(world, glm::vec3(height)));
    body.Move({0.0f, -lift, 0.0f})
        .Move(pose.offset - glm::vec3(0.0f, drop, 0.0f))
        .Move({0.0f, pose.pivot, 0.0f})
        .TurnY(pose.yaw)
        .TurnX(-(pose.pitch + pose.spin))
        .TurnZ(-pose.roll)
        .Move({0.0f, -pose.pivot, 0.0f});
    Frame chest = body;
    chest.Move({0.0f, kPelvis, 0.0f})
        .TurnY(pose.spineYaw)
        .TurnX(-pose.spinePitch)
        .TurnZ(-pose.spineRoll);
    Frame head = chest;
    head.Move({0.0f, kSpine, 0.0f}).TurnX(-pose.headPitch).TurnZ(-pose.headRoll);
    std::array<Frame, FigureParts::kJointCount> joints{body,  chest, head, chest, chest, chest,
                                                       chest, body,  body, body,  body};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        Frame& shoulder = joints[FigureParts::kShoulder + side];
        shoulder.Move({sign * kShoulderSide * girth, kShoulderHeight, 0.0f})
            .TurnX(pose.shoulderPitch[side])
            .TurnZ(sign * pose.shoulderRoll[side])
            .TurnY(sign * pose.shoulderTwist[side]);
        Frame& elbow = joints[FigureParts::kElbow + side];
        elbow = shoulder;
        elbow.Move({0.0f, -kUpperArm, 0.0f}).TurnX(pose.elbow[side]);
        Frame& hip = joints[FigureParts::kHip + side];
        hip.Move({sign * kHipSide * girth, kPelvis - 0.02f, 0.0f})
            .TurnX(pose.hipPitch[side])
            .TurnZ(sign * pose.hipRoll[side]);
        Frame& knee = joints[FigureParts::kKnee + side];
        knee = hip;
        knee.Move({0.0f, -kThigh, 0.0f}).TurnX(-pose.knee[side]);
    }
    return joints;
}

}  // namespace

void FigureBuilder::Build(const glm::mat4& world, const glm::vec3& capsuleSize, FigureAnchor anchor,
                          const FigurePose& pose, const FigureLook& look, float originAboveGround,
                          ShapeLists& out) {
    FigureParts parts;
    Dress(capsuleSize, anchor, look, parts);
    Place(world, pose, originAboveGround, parts, out);
}

void FigureBuilder::Dress(const glm::vec3& capsuleSize, FigureAnchor anchor, const FigureLook& look,
                          FigureParts& out) {
    out.capsuleSize = capsuleSize;
    out.anchor = anchor;
    out.look = look;
    out.dressed = true;
    for (auto& parts : out.byShape)
        parts.clear();
    out.firstJoint = 0.0f;
    out.made = FigureParts::NextMaking();
    out.height = std::max(capsuleSize.y, 0.05f);
    const float width = std::min(capsuleSize.x, capsuleSize.z);
    const float girth =
        std::clamp(width / (0.28f * out.height), 0.7f, 1.5f) * (look.female ? 0.9f : 1.0f);
    out.girth = girth;
    out.lift = anchor == FigureAnchor::Hips ? kPelvis : 0.0f;
    Parts parts(out);
    const glm::vec3 torso =
        look.female ? glm::vec3(0.20f, 0.30f, 0.14f) : glm::vec3(0.23f, 0.30f, 0.15f);
    parts.Put(MeshShape::Capsule, FigureParts::kChest, {0.0f, 0.14f, 0.0f},
              torso * glm::vec3(girth, 1.0f, girth), look.top);
    parts.Put(MeshShape::Capsule, FigureParts::kChest, {0.0f, kSpine - 0.01f, 0.0f},
              {0.06f, 0.07f, 0.06f}, look.skin);
    // Hips: shorts for him, a short skirt of her top's colour for her.
    const glm::vec3 hips =
        look.female ? glm::vec3(0.24f, 0.14f, 0.17f) : glm::vec3(0.21f, 0.12f, 0.145f);
    parts.Put(MeshShape::Capsule, FigureParts::kBody,
              {0.0f, kPelvis - (look.female ? 0.02f : 0.0f), 0.0f},
              hips * glm::vec3(girth, 1.0f, girth),
              look.female ? Shade(look.top, 0.8f) : look.bottom);
    if (look.bag) {
        parts.Put(MeshShape::Box, FigureParts::kChest, {0.0f, 0.15f, 0.1f * girth},
                  {0.17f * girth, 0.18f, 0.08f}, look.accessory);
    }
    Head(parts, look);
    Arms(parts, look, girth);
    Legs(parts, look, girth);
}

void FigureBuilder::Place(const glm::mat4& world, const FigurePose& pose, float originAboveGround,
                          const FigureParts& parts, ShapeLists& out) {
    const std::array<Frame, FigureParts::kJointCount> joints =
        Joints(world, pose, parts, originAboveGround);
    for (std::size_t shape = 0; shape < parts.byShape.size(); ++shape) {
        for (const FigureInstance& part : parts.byShape[shape]) {
            const Frame& joint = joints[static_cast<std::size_t>(part.place.w - parts.firstJoint)];
            out.Add(static_cast<MeshShape>(shape),
                    {joint.At(glm::vec3(part.place)), part.size, part.color});
        }
    }
}

bool FigureBuilder::Rig(const glm::mat4& world, const FigurePose& pose, float originAboveGround,
                        FigureParts& parts, FigureDraw& out) {
    const std::size_t figure = out.figures();
    if (figure >= FigureDraw::kMostFigures) return false;
    const float height = parts.height;
    const float girth = parts.girth;
    const float drop = pose.toGround * (originAboveGround / height - parts.lift);
    const glm::mat4 body = glm::scale(world, glm::vec3(height));
    const std::size_t at = out.texels.size();
    out.texels.resize(at + FigureDraw::kTexelsPerFigure);
    glm::vec4* texel = out.texels.data() + at;
    // The rows of the figure program's joints: see FigureDraw.
    for (int row = 0; row < 3; ++row)
        texel[row] = {body[0][row], body[1][row], body[2][row], body[3][row]};
    const glm::vec3 move = pose.offset + glm::vec3(0.0f, pose.pivot - parts.lift - drop, 0.0f);
    texel[3] = {move, pose.pivot};
    // The angles as the pose holds them, each turned to the sign the program reads (a product by
    // one or minus one, so the bits stay); the body's pitch carries its spin as well.
    constexpr std::array<glm::vec4, FigureDraw::kAngleTexels> kSigns = {
        {{1.0f, -1.0f, -1.0f, -1.0f},
         {1.0f, -1.0f, -1.0f, -1.0f},
         {1.0f, 1.0f, -1.0f, 1.0f},
         {-1.0f, -1.0f, 1.0f, 1.0f},
         {-1.0f, 1.0f, -1.0f, 1.0f},
         {1.0f, 1.0f, 1.0f, 1.0f}}};
    std::array<glm::vec4, FigureDraw::kAngleTexels> angles;
    static_assert(offsetof(FigurePose, spin) - offsetof(FigurePose, yaw) + sizeof(float) ==
                  sizeof angles);
    std::memcpy(angles.data(), reinterpret_cast<const char*>(&pose) + offsetof(FigurePose, yaw),
                sizeof angles);
    for (std::size_t row = 0; row < angles.size(); ++row)
        texel[4 + row] = angles[row] * kSigns[row];
    texel[4].y = -(pose.pitch + pose.spin);
    texel[10] = {kPelvis, kSpine, kShoulderSide * girth, kShoulderHeight};
    texel[11] = {-kUpperArm, kHipSide * girth, kPelvis - 0.02f, -kThigh};
    // Numbered anew only where the figure stands in another place than when last drawn, where
    // the draw has other parts than these: it puts them again.
    const auto first = static_cast<float>(figure * FigureDraw::kPartCodesPerFigure);
    if (first != parts.firstJoint) {
        const float moved = first - parts.firstJoint;
        for (std::vector<FigureInstance>& own : parts.byShape) {
            for (FigureInstance& part : own)
                part.place.w += moved;
        }
        parts.firstJoint = first;
    }
    out.Put(figure, parts.byShape, parts.made);
    return true;
}
