/*
 * Gives the sphere its world radius from its object's scale, and registers the type with the
 * shared collider fields and a positive radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/ColliderFields.h"
#include "platform/scene/TypeBuilder.h"

ColliderShape SphereCollider::Shape(const glm::vec3& worldScale) const {
    // Mirrored objects have negative factors, which must not lose to smaller positive ones: radius
    // 0.5 under scale (-3, 1, 2) gives 1.5.
    const glm::vec3 scale = glm::abs(worldScale);
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    return shape;
}

namespace {

const bool registeredSphereCollider =
    RegisterComponent<SphereCollider>("SphereCollider", [](auto& type) {
        AddColliderFields<SphereCollider>(type);
        type.Optional("radius", &SphereCollider::radius).Positive();
    });

}  // namespace
