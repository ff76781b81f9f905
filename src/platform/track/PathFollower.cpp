/*
 * Moves an object along its track by keeping one number, the fraction of the track's length it has
 * covered, and deriving the pose from it. Awake registers with the track system, which then calls
 * Advance as it steps its followers. Restart, PlaceAtStart and Advance each finish in WritePose,
 * so the transform keeps up with the fraction.
 */
#include "platform/track/PathFollower.h"
#include "platform/track/TrackSystem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneServices.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/track/Track.h"
#include "platform/track/TrackFieldCodecs.h"

void PathFollower::Awake() {
    gameObject().engine().tracks().Register(*this);
    PlaceAtStart();
}

void PathFollower::Start() {
    PlaceAtStart();
}

void PathFollower::Restart(double percent) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    placed_ = true;
    ++restarts_;
    WritePose();
}

void PathFollower::PlaceAtStart() {
    // Without a track placed_ stays false, so a later call tries again.
    if (placed_ || track == nullptr) return;
    percent_ = startPercent;
    placed_ = true;
    WritePose();
}

bool PathFollower::Advance(float deltaTime) {
    if (!started() || !isActiveAndEnabled() || gameObject().IsMarkedForDestroy()) return false;
    if (!follow || track == nullptr) return false;
    // Catches a track set after Start; placing before `before` is read keeps the placement from
    // counting as movement.
    PlaceAtStart();
    const double before = percent_;
    if (track->Length() > 0.0 && speed > 0.0f) {
        // At speed 5 and a 0.02 s frame on a track 50 long, the step is 0.1 / 50 = 0.002.
        const double step =
            static_cast<double>(speed) * static_cast<double>(deltaTime) / track->Length();
        percent_ = direction == TrackDirection::TowardZero ? std::max(0.0, percent_ - step)
                                                           : std::min(1.0, percent_ + step);
    }
    // Also at a standstill: a turn of direction at the end shows at once.
    WritePose();
    return percent_ != before;
}

void PathFollower::WritePose() {
    if (track == nullptr) return;
    const Track::Sample sample = track->SampleAt(percent_);
    const bool back = direction == TrackDirection::TowardZero;
    transform().SetPosition(sample.point);
    transform().SetRotation(Facing(back ? -sample.tangent : sample.tangent));
}

// Needs a unit heading. The kept right is horizontal, hence still perpendicular to a vertical
// heading, and the three columns stay orthogonal.
glm::quat PathFollower::Facing(const glm::vec3& heading) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 right = glm::cross(heading, up);
    const float level = glm::length(right);  // the heading's horizontal part
    if (level > 1e-6f) {
        right /= level;
        right_ = right;
    } else {
        right = right_;
    }
    // Columns: right, up, back (the object faces its local -Z).
    return glm::quat_cast(glm::mat3(right, glm::cross(right, heading), -heading));
}

namespace {

const bool registeredPathFollower = RegisterComponent<PathFollower>("PathFollower", [](auto& type) {
    type.Required("track", &PathFollower::track);
    type.Optional("speed", &PathFollower::speed).Positive();
    type.Optional("follow", &PathFollower::follow);
    type.Optional("direction", &PathFollower::direction);
    type.Optional("startPercent", &PathFollower::startPercent);
    type.Operation("SetFollow", &PathFollower::SetFollow);
});

}  // namespace
