/*
 * Describes a scaled box by its half extents and registers the component's fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/scene/TypeBuilder.h"

ColliderShape BoxCollider::Shape(const glm::vec3& worldScale) const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    // A mirrored scale still gives positive extents: size 2 at scale -3 becomes 3.
    shape.halfExtents = glm::abs(size * worldScale) * 0.5f;
    return shape;
}

namespace {

const bool registeredBoxCollider = RegisterComponent<BoxCollider>("BoxCollider", [](auto& type) {
    AddColliderFields<BoxCollider>(type);
    type.Optional("size", &BoxCollider::size).Positive();
});

}  // namespace
