#include "platform/track/Track.h"

#include <algorithm>
#include <cmath>

namespace {

// Table steps per segment: the binary search lands in one, and a Newton step inside it makes the
// distance exact, so the table only has to be fine enough for the first guess to be close.
constexpr int kSamplesPerSegment = 32;

std::vector<glm::vec3> WithoutRepeats(std::vector<glm::vec3> points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Length of the segment between two of its parameters: three-point Gauss-Legendre on the speed,
// far below a millimetre off on a table step.
double ArcLength(const CatmullRomSegment& segment, double from, double to) {
    static constexpr double kNode = 0.7745966692414834;  // sqrt(3/5)
    const double half = 0.5 * (to - from), middle = 0.5 * (to + from);
    const double sides = glm::length(segment.At(middle - half * kNode).derivative) +
                         glm::length(segment.At(middle + half * kNode).derivative);
    const double centre = glm::length(segment.At(middle).derivative);
    return half * (5.0 * sides + 8.0 * centre) / 9.0;
}

}  // namespace

Track::Track(std::string id, std::vector<glm::vec3> points, float width)
    : id_(std::move(id)), points_(WithoutRepeats(std::move(points))), width_(width) {
    BuildSegments();
    MeasureLength();
}

void Track::BuildSegments() {
    const std::size_t count = points_.size();
    if (count < 2) return;
    std::vector<glm::dvec3> p;
    p.reserve(count + 2);
    // Mirrored end points make the spline leave its first point and reach its last one heading
    // straight at the neighbour, as a two-point track is a straight line.
    p.push_back(2.0 * glm::dvec3(points_[0]) - glm::dvec3(points_[1]));
    for (const glm::vec3& point : points_)
        p.emplace_back(point);
    p.push_back(2.0 * glm::dvec3(points_[count - 1]) - glm::dvec3(points_[count - 2]));
    for (std::size_t i = 0; i + 1 < count; ++i)
        segments_.emplace_back(p[i], p[i + 1], p[i + 2], p[i + 3]);
}

void Track::MeasureLength() {
    distances_.assign(1, 0.0);
    for (const CatmullRomSegment& segment : segments_) {
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            const double from = static_cast<double>(k) / kSamplesPerSegment;
            const double to = static_cast<double>(k + 1) / kSamplesPerSegment;
            distances_.push_back(distances_.back() + ArcLength(segment, from, to));
        }
    }
    length_ = distances_.back();
}

Track::Place Track::Locate(double percent) const {
    const double target = std::clamp(percent, 0.0, 1.0) * length_;
    // The last table entry at or before the target...
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), target);
    std::size_t k = static_cast<std::size_t>(after - distances_.begin());
    k = k == 0 ? 0 : std::min(k - 1, distances_.size() - 2);
    const std::size_t segment = k / kSamplesPerSegment;
    const double low = static_cast<double>(k % kSamplesPerSegment) / kSamplesPerSegment;
    const double high = low + 1.0 / kSamplesPerSegment;
    const double span = distances_[k + 1] - distances_[k];
    if (span <= 0.0) return {segment, low};
    // ...then linear between it and the next, and one step of Newton's method on the arc length:
    // the linear guess is off by a thousandth of the step at most, and the step squares that.
    const double guess = low + (high - low) * (target - distances_[k]) / span;
    const CatmullRomSegment& piece = segments_[segment];
    const double error = distances_[k] + ArcLength(piece, low, guess) - target;
    const double speed = glm::length(piece.At(guess).derivative);
    if (speed <= 0.0) return {segment, guess};
    return {segment, std::clamp(guess - error / speed, low, high)};
}

Track::Sample Track::SampleAt(double percent) const {
    if (segments_.empty()) {
        return {points_.empty() ? glm::vec3(0.0f) : points_[0], glm::vec3(0.0f, 0.0f, -1.0f)};
    }
    const Place place = Locate(percent);
    const CatmullRomSegment::Sample sample = segments_[place.segment].At(place.s);
    const double speed = glm::length(sample.derivative);
    if (speed > 1e-12) return {glm::vec3(sample.point), glm::vec3(sample.derivative / speed)};
    // Only a degenerate bend stalls the curve; the chord still says which way the track runs.
    const glm::vec3 chord = points_[place.segment + 1] - points_[place.segment];
    return {glm::vec3(sample.point), glm::normalize(chord)};
}

glm::vec3 Track::PointAt(double percent) const {
    return SampleAt(percent).point;
}

glm::vec3 Track::TangentAt(double percent) const {
    return SampleAt(percent).tangent;
}
