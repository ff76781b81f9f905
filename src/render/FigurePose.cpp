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

void FigurePose::EaseToward(const FigurePose& to, float t) {
    offset = glm::mix(offset, to.offset, t);
    pivot = Mix(pivot, to.pivot, t);
    pitch = Mix(pitch, to.pitch, t);
    roll = Mix(roll, to.roll, t);
    yaw = Mix(yaw, to.yaw, t);
    toGround = Mix(toGround, to.toGround, t);
    spin = to.spin;
    spinePitch = Mix(spinePitch, to.spinePitch, t);
    spineRoll = Mix(spineRoll, to.spineRoll, t);
    spineYaw = Mix(spineYaw, to.spineYaw, t);
    headPitch = Mix(headPitch, to.headPitch, t);
    headRoll = Mix(headRoll, to.headRoll, t);
    hipPitch = Mix(hipPitch, to.hipPitch, t);
    hipRoll = Mix(hipRoll, to.hipRoll, t);
    knee = Mix(knee, to.knee, t);
    shoulderPitch = Mix(shoulderPitch, to.shoulderPitch, t);
    shoulderRoll = Mix(shoulderRoll, to.shoulderRoll, t);
    shoulderTwist = Mix(shoulderTwist, to.shoulderTwist, t);
    elbow = Mix(elbow, to.elbow, t);
}
