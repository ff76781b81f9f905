#include "render/GroundProbe.h"

#include <cmath>

namespace {

// A foot sunk this far into the ground still stands on it.
constexpr float kAbove = 0.3f;

void Keep(std::optional<float>& best, float height, float limit) {
    if (height <= limit && (!best || height > *best)) best = height;
}

}  // namespace

void GroundProbe::Clear() {
    tracks_.clear();
    floors_.clear();
}

void GroundProbe::AddTrack(const std::vector<TrackSample>& samples, float width) {
    tracks_.push_back({&samples, width});
}

void GroundProbe::AddFloor(const glm::mat4& model, const glm::vec2& size) {
    const glm::vec3 up = glm::normalize(glm::vec3(model[1]));
    if (up.y < 0.7f) return;
    floors_.push_back({model, glm::inverse(model), size * 0.5f});
}

std::optional<float> GroundProbe::Below(const glm::vec3& point) const {
    std::optional<float> best;
    const float limit = point.y + kAbove;
    for (const Surface& track : tracks_) {
        const float half = track.width * 0.5f + 0.1f;
        for (const TrackSample& s : *track.samples) {
            const glm::vec3 d = point - s.point;
            const float along = glm::dot(d, s.tangent);
            if (std::abs(along) > TrackMeshBuilder::kSpacing * 0.6f) continue;
            if (std::abs(glm::dot(d, s.side)) > half) continue;
            Keep(best, s.point.y + along * s.tangent.y, limit);
        }
    }
    for (const Floor& floor : floors_) {
        const glm::vec3 local = glm::vec3(floor.inverse * glm::vec4(point, 1.0f));
        if (std::abs(local.x) > floor.half.x || std::abs(local.z) > floor.half.y) continue;
        Keep(best, (floor.model * glm::vec4(local.x, 0.0f, local.z, 1.0f)).y, limit);
    }
    return best;
}
