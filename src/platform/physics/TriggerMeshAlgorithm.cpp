#include "platform/physics/TriggerMeshAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/ContactCollector.h"
#include "platform/physics/ContactRules.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/SegmentTriangle.h"

namespace {

// Stands in for the penetration depth search, which Bullet runs once the shape's core (inside
// its margin) has gone into the triangle: a trigger so deep touches whatever the depth, so the
// pair gets a point of depth zero where the shape is, its normal the triangle's, facing the
// shape.
class TouchingCores : public btConvexPenetrationDepthSolver {
  public:
    bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape* other,
                      const btTransform& shape, const btTransform& triangle, btVector3& axis,
                      btVector3& onShape, btVector3& onTriangle, btIDebugDraw*) override {
        const auto& corners = *static_cast<const btTriangleShape*>(other);
        const btVector3 a = triangle(corners.m_vertices1[0]);
        const btVector3 b = triangle(corners.m_vertices1[1]);
        const btVector3 c = triangle(corners.m_vertices1[2]);
        axis = (b - a).cross(c - a);
        if (axis.length2() < SIMD_EPSILON * SIMD_EPSILON) return false;
        axis.normalize();
        if (axis.dot(shape.getOrigin() - a) < 0.0f) axis = -axis;
        onShape = shape.getOrigin();
        onTriangle = onShape;
        return true;
    }
};

// Passes every point on to the manifold and notes whether one of them touches.
class TouchResult : public btManifoldResult {
  public:
    TouchResult(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                btPersistentManifold* manifold)
        : btManifoldResult(body0, body1) {
        setPersistentManifold(manifold);
    }

    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        if (depth <= ContactCollector::kTouchDistance) touched = true;
        btManifoldResult::addContactPoint(normal, point, depth);
    }

    bool touched = false;
};

// Bullet's distance query never reports two shapes as nearer than they are, and a triangle
// farther than this beyond the reach of the manifold and of a touch adds nothing to the pair.
constexpr btScalar kClearlyApart = 0.01f;

// A capsule, as its core segment and radius in the mesh's frame, and how far from it a
// triangle can be and still add a point.
struct CapsuleReach {
    btVector3 bottom;
    btVector3 top;
    btScalar radius;
    btScalar reach;
};

// Tests the triangles Bullet's mesh finds near the shape, one by one, until one touches. A
// triangle too far from a capsule to add anything is passed over without Bullet's query.
class TriangleTests : public btTriangleCallback {
  public:
    TriangleTests(const btCollisionAlgorithmConstructionInfo& info,
                  const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh,
                  const btDispatcherInfo& dispatch, TouchResult& result,
                  const CapsuleReach* capsule)
        : info_(info),
          convex_(convex),
          mesh_(mesh),
          dispatch_(dispatch),
          result_(result),
          capsule_(capsule) {}

    void processTriangle(btVector3* corners, int part, int index) override {
        if (result_.touched || Apart(corners)) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(mesh_.getCollisionShape()->getMargin());
        btCollisionObjectWrapper wrap(&mesh_, &triangle, mesh_.getCollisionObject(),
                                      mesh_.getWorldTransform(), part, index);
        const bool meshFirst = result_.getBody0Internal() == mesh_.getCollisionObject();
        if (meshFirst) {
            result_.setBody0Wrap(&wrap);
            result_.setShapeIdentifiersA(part, index);
        } else {
            result_.setBody1Wrap(&wrap);
            result_.setShapeIdentifiersB(part, index);
        }
        btPersistentManifold* manifold = result_.getPersistentManifold();
        if (convex_.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            // Bullet's sphere-against-triangle test adds no perturbed points of its own.
            btCollisionAlgorithm* sphere = info_.m_dispatcher1->findAlgorithm(
                &convex_, &wrap, manifold, BT_CONTACT_POINT_ALGORITHMS);
            sphere->processCollision(&convex_, &wrap, dispatch_, &result_);
            sphere->~btCollisionAlgorithm();
            info_.m_dispatcher1->freeCollisionAlgorithm(sphere);
        } else {
            btConvexConvexAlgorithm plain(manifold, info_, &convex_, &wrap, &cores_, 0, 0);
            plain.processCollision(&convex_, &wrap, dispatch_, &result_);
        }
        if (meshFirst) {
            result_.setBody0Wrap(&mesh_);
        } else {
            result_.setBody1Wrap(&mesh_);
        }
    }

  private:
    bool Apart(const btVector3* corners) const {
        if (capsule_ == nullptr) return false;
        const btScalar axis = SegmentTriangleDistance(capsule_->bottom, capsule_->top, corners[0],
                                                      corners[1], corners[2]);
        const btScalar surfaces = axis - capsule_->radius - mesh_.getCollisionShape()->getMargin();
        return axis >= 0 && surfaces > capsule_->reach;
    }

    const btCollisionAlgorithmConstructionInfo& info_;
    const btCollisionObjectWrapper& convex_;
    const btCollisionObjectWrapper& mesh_;
    const btDispatcherInfo& dispatch_;
    TouchResult& result_;
    const CapsuleReach* capsule_;
    TouchingCores cores_;
};

}  // namespace

TriggerMeshAlgorithm::CreateFunc::CreateFunc(bool swapped) {
    m_swapped = swapped;
}

btCollisionAlgorithm* TriggerMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    if (EitherTrigger(*body0->getCollisionObject(), *body1->getCollisionObject())) {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
        return new (memory) TriggerMeshAlgorithm(info, body0, body1, m_swapped);
    }
    void* memory =
        info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btConvexConcaveCollisionAlgorithm));
    return new (memory) btConvexConcaveCollisionAlgorithm(info, body0, body1, m_swapped);
}

TriggerMeshAlgorithm::TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(nullptr),
      swapped_(swapped),
      heard_(HeardPair(*body0->getCollisionObject(), *body1->getCollisionObject())) {
    // The convex shape is the manifold's first body, as with Bullet's own algorithm.
    const btCollisionObjectWrapper* convex = swapped ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    manifold_ =
        m_dispatcher->getNewManifold(convex->getCollisionObject(), mesh->getCollisionObject());
    m_dispatcher->clearManifold(manifold_);
}

TriggerMeshAlgorithm::~TriggerMeshAlgorithm() {
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info,
                                            btManifoldResult* result) {
    if (!heard_) return;
    const btCollisionObjectWrapper& convex = swapped_ ? *body1 : *body0;
    const btCollisionObjectWrapper& mesh = swapped_ ? *body0 : *body1;
    const auto& surface = *static_cast<const btConcaveShape*>(mesh.getCollisionShape());
    manifold_->setBodies(convex.getCollisionObject(), mesh.getCollisionObject());

    // The shape's bounds in the mesh's frame, grown by the triangles' margin.
    const btTransform inMesh = mesh.getWorldTransform().inverse() * convex.getWorldTransform();
    btVector3 low;
    btVector3 high;
    convex.getCollisionShape()->getAabb(inMesh, low, high);
    const btScalar grow = surface.getMargin() + result->m_closestPointDistanceThreshold;
    low -= btVector3(grow, grow, grow);
    high += btVector3(grow, grow, grow);

    TouchResult touch(result->getBody0Wrap(), result->getBody1Wrap(), manifold_);
    touch.m_closestPointDistanceThreshold = result->m_closestPointDistanceThreshold;
    btCollisionAlgorithmConstructionInfo construction;
    construction.m_dispatcher1 = m_dispatcher;
    construction.m_manifold = manifold_;
    CapsuleReach capsule;
    const bool isCapsule = convex.getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    if (isCapsule) {
        const auto& shape = *static_cast<const btCapsuleShape*>(convex.getCollisionShape());
        const btVector3 half =
            inMesh.getBasis().getColumn(shape.getUpAxis()) * shape.getHalfHeight();
        capsule.bottom = inMesh.getOrigin() - half;
        capsule.top = inMesh.getOrigin() + half;
        capsule.radius = shape.getRadius();
        capsule.reach =
            std::max(manifold_->getContactBreakingThreshold(), ContactCollector::kTouchDistance) +
            kClearlyApart;
    }
    TriangleTests tests(construction, convex, mesh, info, touch, isCapsule ? &capsule : nullptr);
    surface.processAllTriangles(&tests, low, high);
    touch.refreshContactPoints();
}

void TriggerMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    manifolds.push_back(manifold_);
}
