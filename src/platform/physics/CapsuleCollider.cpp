/*
 * Scales a capsule's authored size to its object's world scale, giving physics the shape to build,
 * and registers the component with its level-file fields, where radius and height must be
 * positive.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/ColliderFields.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/view/EnumNames.h"

// "x", "y" or "z": the object axis the capsule lies along.
template <>
struct FieldCodec<CapsuleAxis> {
    static std::string Read(const nlohmann::json& j, LoadContext&, CapsuleAxis& out) {
        static constexpr EnumNames<CapsuleAxis, 3> kNames = {
            {{"x", CapsuleAxis::X}, {"y", CapsuleAxis::Y}, {"z", CapsuleAxis::Z}}};
        return ReadEnumName(j, kNames, "axis", out);
    }
};

ColliderShape CapsuleCollider::Shape(const glm::vec3& worldScale) const {
    const glm::vec3 scale = glm::abs(worldScale);
    const int along = static_cast<int>(axis);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The cross-section stays round by taking the larger of the two other scales: scale (1, 2,
        // 3) along Y gives 3, so radius 0.5 becomes 1.5.
        if (i != along) across = std::max(across, scale[i]);
    }
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.axis = axis;
    shape.radius = radius * across;
    // Scaling may leave the height below the diameter: at scale (3, 1, 1) the defaults give height
    // 2 and radius 1.5, so the height rises to 3.
    shape.height = std::max(height * scale[along], 2.0f * shape.radius);
    return shape;
}

namespace {

const bool registeredCapsuleCollider =
    RegisterComponent<CapsuleCollider>("CapsuleCollider", [](auto& type) {
        AddColliderFields<CapsuleCollider>(type);
        type.Optional("radius", &CapsuleCollider::radius).Positive();
        type.Optional("height", &CapsuleCollider::height).Positive();
        type.Optional("axis", &CapsuleCollider::axis);
    });

}  // namespace
