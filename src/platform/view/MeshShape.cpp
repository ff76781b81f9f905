/*
 * Turns a shape name in a level file into its MeshShape through the shared name lookup.
 */
#include "platform/view/MeshShape.h"

#include "platform/view/EnumNames.h"

namespace {

// The 5 must equal the number of rows: a larger count would leave null names for the lookup to
// compare.
constexpr EnumNames<MeshShape, 5> kShapeNames{{{"box", MeshShape::Box},
                                               {"sphere", MeshShape::Sphere},
                                               {"capsule", MeshShape::Capsule},
                                               {"cylinder", MeshShape::Cylinder},
                                               {"plane", MeshShape::Plane}}};

}  // namespace

std::string FieldCodec<MeshShape>::Read(const nlohmann::json& j, LoadContext&, MeshShape& out) {
    return ReadEnumName(j, kShapeNames, "shape", out);
}
