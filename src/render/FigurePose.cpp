#include "render/FigurePose.h"

#include <glm/glm.hpp>

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

std::array<float, 2> Mix(const std::array<float, 2>& a, const std::array<float, 2>& b, float t) {
    return {Mix(a[0], b[0], t), Mix(a[1], b[1], t)};
}

}  // namespace

FigurePose FigurePose::Blend(const FigurePose& from, const FigurePose& to, float t) {
    FigurePose pose;
    pose.offset = glm::mix(from.offset, to.offset, t);
    pose.pivot = Mix(from.pivot, to.pivot, t);
    pose.pitch = Mix(from.pitch, to.pitch, t);
    pose.roll = Mix(from.roll, to.roll, t);
    pose.yaw = Mix(from.yaw, to.yaw, t);
    pose.toGround = Mix(from.toGround, to.toGround, t);
    pose.spin = to.spin;
    pose.spinePitch = Mix(from.spinePitch, to.spinePitch, t);
    pose.spineRoll = Mix(from.spineRoll, to.spineRoll, t);
    pose.spineYaw = Mix(from.spineYaw, to.spineYaw, t);
    pose.headPitch = Mix(from.headPitch, to.headPitch, t);
    pose.headRoll = Mix(from.headRoll, to.headRoll, t);
    pose.hipPitch = Mix(from.hipPitch, to.hipPitch, t);
    pose.hipRoll = Mix(from.hipRoll, to.hipRoll, t);
    pose.knee = Mix(from.knee, to.knee, t);
    pose.shoulderPitch = Mix(from.shoulderPitch, to.shoulderPitch, t);
    pose.shoulderRoll = Mix(from.shoulderRoll, to.shoulderRoll, t);
    pose.shoulderTwist = Mix(from.shoulderTwist, to.shoulderTwist, t);
    pose.elbow = Mix(from.elbow, to.elbow, t);
    return pose;
}
