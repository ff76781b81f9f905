/*
 * Builds the Bullet shape that a ShapeProxy owns from a ColliderShape. BuildShape discards the old
 * shape, records the new description and picks a builder by kind. A track surface also fills the
 * proxy's triangle mesh, which must live as long as the shape that points at it.
 */
#include "platform/physics/BulletShapes.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/TrackRibbon.h"

namespace {

// Bullet rounds a box's corners by its margin, inside the box; a margin above half the
// thinnest side would turn a thin box inside out.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> Box(const ColliderShape& shape) {
    const glm::vec3 half = glm::max(shape.halfExtents, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Half extents of 0.02 give a margin of 0.01, while a box of 0.5 keeps the full 0.04.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> Capsule(const ColliderShape& shape) {
    const float radius = std::max(shape.radius, 1e-4f);
    // Bullet's capsule height leaves out the round caps: height 2 with radius 0.5 passes 1, and a
    // height below twice the radius passes 0, which is a sphere.
    const float cylinder = std::max(shape.height - 2.0f * radius, 0.0f);
    switch (shape.axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case CapsuleAxis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// A track of no length gets a mesh of one tiny triangle: Bullet needs at least one.
void TrackSurface(ShapeProxy& proxy, const ColliderShape& shape) {
    std::vector<glm::vec3> corners;
    if (shape.track != nullptr) corners = TrackRibbon(*shape.track);
    if (corners.empty())
        corners = {glm::vec3(0.0f), glm::vec3(1e-3f, 0, 0), glm::vec3(0, 0, 1e-3f)};
    proxy.mesh = std::make_unique<btTriangleMesh>();
    // Each three corners in a row form one triangle, and an incomplete group at the end is
    // ignored.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        proxy.mesh->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]),
                                ToBullet(corners[i + 2]));
    }
    proxy.shape = std::make_unique<btBvhTriangleMeshShape>(proxy.mesh.get(), true);
}

}  // namespace

void BuildShape(ShapeProxy& proxy, const ColliderShape& shape) {
    // The shape goes before the mesh because a track's shape holds a pointer into it.
    proxy.shape.reset();
    proxy.mesh.reset();
    proxy.builtFrom = shape;
    switch (shape.kind) {
        case ShapeKind::Box:
            proxy.shape = Box(shape);
            return;
        case ShapeKind::Sphere:
            proxy.shape = std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
            return;
        case ShapeKind::Capsule:
            proxy.shape = Capsule(shape);
            return;
        case ShapeKind::TrackSurface:
            TrackSurface(proxy, shape);
            return;
    }
}
