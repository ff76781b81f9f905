/*
 * Converts an object's local position, rotation and scale to world values and back. World reads
 * walk up the parent chain on every call and nothing is cached, so a changed ancestor shows in the
 * next read. World setters bring the value into the parent's space and store only the local
 * fields.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace {

// Euler angles as editors show them: each in [0, 360).
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360 in float, which would break the
    // half-open range.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_.parent();
    return parent == nullptr ? nullptr : &parent->transform;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const Transform* parent = ParentTransform();
    return parent == nullptr ? LocalMatrix() : parent->WorldMatrix() * LocalMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* parent = ParentTransform();
    return parent == nullptr ? localPosition : parent->TransformPoint(localPosition);
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    localPosition = parent == nullptr ? world : parent->InverseTransformPoint(world);
}

glm::quat Transform::rotation() const {
    const Transform* parent = ParentTransform();
    return parent == nullptr ? localRotation : parent->rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    // World is parent * local, so local is inverse(parent) * world. Normalizing keeps rounding
    // errors from piling up over repeated sets.
    localRotation =
        glm::normalize(parent == nullptr ? world : glm::inverse(parent->rotation()) * world);
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = FromEuler(degrees);
}
glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = ParentTransform();
    // Multiplied axis by axis, whatever the rotation between the two: (2, 1, 1) over (1, 3, 1)
    // gives (2, 3, 1).
    return parent == nullptr ? localScale : parent->lossyScale() * localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs an invertible world matrix, so no scale on the chain may have a zero axis.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // ToEuler reads angles back for exactly this product order; change both together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; read the angles back from the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    // asin yields only -90 to 90, so (100, 0, 0) comes back as (80, 180, 180): other numbers, same
    // rotation.
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Both arguments of each atan2 here carry a factor cos X, which nears zero from about 89.74
    // degrees on and would leave only noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into Y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
