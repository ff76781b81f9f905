/*
 * Hands the track itself on as the shape, with no scale applied, and registers the type with a
 * track that must be given.
 */
#include "platform/physics/TrackSurfaceCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/track/TrackFieldCodecs.h"

ColliderShape TrackSurfaceCollider::Shape(const glm::vec3&) const {
    ColliderShape shape;
    shape.kind = ShapeKind::TrackSurface;
    shape.track = track;
    return shape;
}

namespace {

const bool registeredTrackSurfaceCollider =
    RegisterComponent<TrackSurfaceCollider>("TrackSurfaceCollider", [](auto& type) {
        // Only this shared field is offered, since `center` has no effect here; `template` is
        // needed because the type of `type` is deduced.
        type.template Optional<bool>("isTrigger", &TrackSurfaceCollider::isTrigger);
        type.Required("track", &TrackSurfaceCollider::track);
    });

}  // namespace
