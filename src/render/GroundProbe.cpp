#include "render/GroundProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A foot sunk this far into the ground still stands on it.
constexpr float kAbove = 0.3f;
// How far along a sample reaches, either way.
constexpr float kAlong = TrackMeshBuilder::kSpacing * 0.6f;
constexpr std::uint32_t kLeaf = 8;
// Room for rounding: a bound misses a point only by more than this.
constexpr float kSlack = 0.05f;
constexpr float kSlackShare = 1.01f;
// How far around a point a search reaches runs, across and up.
constexpr float kLookAhead = 0.5f;
// How many askers after one are looked at for its point when its own memory holds no answer
// there: when shapes before it go, a shape's place passes to one before it, so the shape was
// asked at that point, on that ground, under a later place.
constexpr std::uint32_t kPassedOn = 8;
// Room for rounding when a point is checked against the room of a search.
constexpr float kRoomSlack = 0.01f;
// How far a patch of level ground reaches round the point it was laid for, across and up.
constexpr float kPatchAcross = 8.0f;
constexpr float kPatchUp = 4.0f;

bool Keep(std::optional<float>& best, float height, float limit) {
    if (height <= limit && (!best || height > *best)) {
        best = height;
        return true;
    }
    return false;
}

bool SameBits(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

// Whether the sample holds the point, and the height of its ground there.
bool Holds(const TrackSample& s, float half, const glm::vec3& point, float& height) {
    const glm::vec3 d = point - s.point;
    const float along = glm::dot(d, s.tangent);
    if (std::abs(along) > kAlong) return false;
    if (std::abs(glm::dot(d, s.side)) > half) return false;
    height = s.point.y + along * s.tangent.y;
    return true;
}

}  // namespace

void GroundProbe::ClearTracks() {
    tracks_.clear();
    nodes_.clear();
    slant_ = 0.0f;
    ++tracksSeen_;
}

void GroundProbe::AddTrack(const std::vector<TrackSample>& samples, float width) {
    Surface surface{&samples, width * 0.5f + 0.1f, -1};
    if (!samples.empty()) {
        surface.root = Bound(surface, 0, static_cast<std::uint32_t>(samples.size()));
        const glm::vec2 slant = nodes_[static_cast<std::size_t>(surface.root)].slant;
        slant_ = std::max({slant_, slant.x, slant.y});
    }
    tracks_.push_back(surface);
    ++tracksSeen_;
}

void GroundProbe::BeginFrame() {
    floors_.clear();
    floorsChecked_ = false;
}

void GroundProbe::AddFloor(const glm::mat4& model, const glm::vec2& size) {
    const glm::vec3 up = glm::normalize(glm::vec3(model[1]));
    if (up.y < 0.7f) return;
    floors_.push_back({model, glm::inverse(model), size * 0.5f});
    // What was answered before this floor came may lie on it.
    floorsChecked_ = false;
}

// Compared with the floors last seen, not the last frame's: an answer may be older.
void GroundProbe::CheckFloors() {
    if (floorsChecked_) return;
    floorsChecked_ = true;
    const bool same = floors_.size() == seenFloors_.size() &&
                      (floors_.empty() || SameBits(floors_.data(), seenFloors_.data(),
                                                   floors_.size() * sizeof(Floor)));
    if (!same) {
        seenFloors_ = floors_;
        ++floorsSeen_;
    }
}

std::uint64_t GroundProbe::Generation() {
    CheckFloors();
    // Both only count up, so their sum changes whenever either does.
    return tracksSeen_ + floorsSeen_;
}

std::optional<float> GroundProbe::Below(const glm::vec3& point, std::uint32_t asker) {
    CheckFloors();
    if (asker >= asked_.size()) asked_.resize(static_cast<std::size_t>(asker) + 1);
    Asked& slot = asked_[asker];
    const bool sameTracks = slot.tracks == tracksSeen_;
    if (sameTracks && slot.floors == floorsSeen_ && SameBits(&slot.point, &point, sizeof point))
        return slot.ground;
    if (!sameTracks) slot.patch = Patch{};
    std::optional<float> onTracks;
    if (slot.patch.box.holds && OnPatch(slot.patch, point)) {
        onTracks = slot.patch.height;
    } else {
        const bool inRoom = sameTracks && InRoom(slot, point);
        if (sameTracks && !inRoom && TakeOver(asker, point)) return slot.ground;
        onTracks = OnTracks(point, inRoom, slot);
    }
    slot.tracks = tracksSeen_;
    slot.floors = floorsSeen_;
    slot.point = point;
    slot.ground = floors_.empty() ? onTracks : OnFloors(point, onTracks);
    return slot.ground;
}

bool GroundProbe::InRoom(const Asked& asked, const glm::vec3& point) const {
    const glm::vec3 moved = glm::abs(point - asked.searched);
    const float across = std::max(moved.x, moved.z) + slant_ * kSlackShare * moved.y;
    return across + kRoomSlack < asked.room.across && moved.y + kRoomSlack < asked.room.up;
}

// An asker's memory holds only where it was asked and what was found there, so another's for
// the same point on the same ground serves as well, bit for bit.
bool GroundProbe::TakeOver(std::uint32_t asker, const glm::vec3& point) {
    const std::size_t end =
        std::min(asked_.size(), static_cast<std::size_t>(asker) + 1 + kPassedOn);
    for (std::size_t other = static_cast<std::size_t>(asker) + 1; other < end; ++other) {
        const Asked& before = asked_[other];
        if (before.tracks == tracksSeen_ && before.floors == floorsSeen_ &&
            SameBits(&before.point, &point, sizeof point)) {
            asked_[asker] = before;
            return true;
        }
    }
    return false;
}

std::optional<float> GroundProbe::OnTracks(const glm::vec3& point, bool inRoom,
                                           Asked& asked) const {
    std::optional<float> best;
    const float limit = point.y + kAbove;
    Holder holder;
    if (inRoom) {
        // Every run this point can lie on was reached by that search; the others stay
        // out of reach, and the bounds never pass over a sample that holds the point.
        for (std::uint32_t i = 0; i < asked.count; ++i) {
            const Reached& run = asked.runs[i];
            const Node& leaf = nodes_[static_cast<std::size_t>(run.node)];
            if (!Misses(leaf, point)) Run(run.track, leaf, point, limit, best, holder);
        }
        Settle(asked, point, best, holder);
        return best;
    }
    asked.searched = point;
    asked.room = Room{};
    asked.count = 0;
    for (std::uint32_t track = 0; track < tracks_.size(); ++track) {
        if (tracks_[track].root >= 0) Search(track, point, limit, best, holder, asked);
    }
    // Too many to keep: the next frame searches again.
    if (asked.count > kKeptRuns) asked.room = Room{0.0f, 0.0f};
    Settle(asked, point, best, holder);
    return best;
}

std::optional<float> GroundProbe::OnFloors(const glm::vec3& point,
                                           std::optional<float> best) const {
    const float limit = point.y + kAbove;
    for (const Floor& floor : floors_) {
        const glm::vec3 local = glm::vec3(floor.inverse * glm::vec4(point, 1.0f));
        if (std::abs(local.x) > floor.half.x || std::abs(local.z) > floor.half.y) continue;
        Keep(best, (floor.model * glm::vec4(local.x, 0.0f, local.z, 1.0f)).y, limit);
    }
    return best;
}

// The highest ground wins whichever sample finds it first, so the runs may be tried in any order.
void GroundProbe::Search(std::uint32_t track, const glm::vec3& point, float limit,
                         std::optional<float>& best, Holder& holder, Asked& asked) const {
    const Surface& surface = tracks_[track];
    std::array<std::int32_t, 64> stack;
    std::size_t depth = 0;
    stack[depth++] = surface.root;
    while (depth > 0) {
        const std::int32_t at = stack[--depth];
        const Node& node = nodes_[static_cast<std::size_t>(at)];
        if (MissesAround(node, point)) {
            Narrow(node, point, asked.room);
            continue;
        }
        if (node.left >= 0) {
            stack[depth++] = node.right;
            stack[depth++] = node.left;
            continue;
        }
        if (asked.count < kKeptRuns) asked.runs[asked.count] = {track, at};
        ++asked.count;
        if (!Misses(node, point)) Run(track, node, point, limit, best, holder);
    }
}

void GroundProbe::Run(std::uint32_t track, const Node& leaf, const glm::vec3& point, float limit,
                      std::optional<float>& best, Holder& holder) const {
    // Only a higher height replaces the best, so a run that cannot rise above it has nothing to
    // give, and a level run has nothing more once one sample held the point.
    if (best && *best >= leaf.ceiling) return;
    const Surface& surface = tracks_[track];
    const std::vector<TrackSample>& samples = *surface.samples;
    for (std::uint32_t i = leaf.begin; i < leaf.end; ++i) {
        float height = 0.0f;
        if (!Holds(samples[i], surface.half, point, height)) continue;
        if (Keep(best, height, limit)) holder = {track, i};
        if (leaf.level) return;
    }
}

bool GroundProbe::Inside(const glm::vec3& point, const Box& box) {
    return point.x >= box.low.x && point.x <= box.high.x && point.y >= box.low.y &&
           point.y <= box.high.y && point.z >= box.low.z && point.z <= box.high.z;
}

bool GroundProbe::OnPatch(Patch& patch, const glm::vec3& point) const {
    const float limit = point.y + kAbove;
    const Surface& surface = tracks_[patch.last.track];
    const std::vector<TrackSample>& samples = *surface.samples;
    const auto gives = [&](std::uint32_t i) {
        float height = 0.0f;
        if (i >= samples.size() || !Holds(samples[i], surface.half, point, height)) return false;
        if (!(height <= limit) || !SameBits(&height, &patch.height, sizeof height)) return false;
        patch.last.sample = i;
        return true;
    };
    // The one that held the last point first, then those either side, where a point moving on
    // along the track comes to next.
    const std::uint32_t at = patch.last.sample;
    if (!gives(at) && !gives(at - 1) && !gives(at + 1)) return false;
    // Out of the box, the same ground still holds it: a box round it, if that holds.
    return Inside(point, patch.box) || Lay(patch, point);
}

void GroundProbe::Settle(Asked& asked, const glm::vec3& point, std::optional<float> best,
                         const Holder& holder) const {
    if (!best) return;
    Patch& patch = asked.patch;
    if (Inside(point, patch.box)) {
        // Back on the patch's ground after a stretch off it, or held by a sample farther on.
        if (patch.box.holds && SameBits(&*best, &patch.height, sizeof(float))) patch.last = holder;
        return;
    }
    // Only a level sample gives the same height all round it, and a level -0 gives +0 or -0 by
    // the sign of the step along.
    const TrackSample& s = (*tracks_[holder.track].samples)[holder.sample];
    if (s.tangent.y != 0.0f || !SameBits(&s.point.y, &*best, sizeof(float)) ||
        (*best == 0.0f && std::signbit(*best))) {
        return;
    }
    patch.height = *best;
    patch.last = holder;
    Lay(patch, point);
}

bool GroundProbe::Lay(Patch& patch, const glm::vec3& point) const {
    Box& box = patch.box;
    const glm::vec3 reach(kPatchAcross, kPatchUp, kPatchAcross);
    box.low = point - reach;
    box.high = point + reach;
    box.holds = !Rivals(box, patch.height);
    return box.holds;
}

bool GroundProbe::Rivals(const Box& box, float height) const {
    for (const Surface& surface : tracks_) {
        if (surface.root < 0) continue;
        std::array<std::int32_t, 64> stack;
        std::size_t depth = 0;
        stack[depth++] = surface.root;
        while (depth > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--depth])];
            if (node.ceiling < height || MissesBox(node, box)) continue;
            if (node.level && SameBits(&node.lowest, &height, sizeof height)) continue;
            if (node.left >= 0) {
                stack[depth++] = node.right;
                stack[depth++] = node.left;
                continue;
            }
            for (std::uint32_t i = node.begin; i < node.end; ++i) {
                if (SampleRivals(surface, (*surface.samples)[i], box, height)) return true;
            }
        }
    }
    return false;
}

// As Misses, for every point of the box: the farthest any of them can be from the run's
// heights widens its reach the most.
bool GroundProbe::MissesBox(const Node& node, const Box& box) const {
    const glm::vec3& low = box.low;
    const glm::vec3& high = box.high;
    if (node.open) return false;
    if (node.floor > high.y + kAbove + kSlack) return true;
    const float rise = std::max({std::abs(low.y - node.lowest), std::abs(low.y - node.highest),
                                 std::abs(high.y - node.lowest), std::abs(high.y - node.highest)});
    const glm::vec2 reach = (node.reach + node.slant * rise) * kSlackShare + kSlack;
    return high.x < node.low.x - reach.x || low.x > node.high.x + reach.x ||
           high.z < node.low.y - reach.y || low.z > node.high.y + reach.y;
}

// The sample's ground lies within kAlong of it along the track at its slope, so it gives less
// than `height` when even its highest is lower, and nothing when even its lowest is out of reach
// of the box; the box's points are no farther along or across from it than its centre is, plus
// the box's half size along each of its axes.
bool GroundProbe::SampleRivals(const Surface& surface, const TrackSample& s, const Box& box,
                               float height) const {
    const glm::vec3& low = box.low;
    const glm::vec3& high = box.high;
    const float rise = kAlong * std::abs(s.tangent.y);
    if (s.point.y + rise < height) return false;
    if (s.tangent.y == 0.0f && SameBits(&s.point.y, &height, sizeof height)) return false;
    if (s.point.y - rise > high.y + kAbove + kSlack) return false;
    const glm::vec3 half = (high - low) * 0.5f;
    const glm::vec3 d = (low + high) * 0.5f - s.point;
    const bool outAlong =
        std::abs(glm::dot(d, s.tangent)) > kAlong + glm::dot(half, glm::abs(s.tangent)) + kSlack;
    const bool outAcross =
        std::abs(glm::dot(d, s.side)) > surface.half + glm::dot(half, glm::abs(s.side)) + kSlack;
    return !(outAlong || outAcross);
}

// A sample holds a point whose offset d from it has |d . tangent| <= kAlong and
// |d . side| <= half. Across the ground that puts the point within a parallelogram about the
// sample, which grows with the height between the two where the track or its side slopes, so
// within the box round the run's samples grown by that much; and the ground found there is never
// lower than the sample less kAlong down its slope.
bool GroundProbe::Misses(const Node& node, const glm::vec3& point) const {
    if (node.open) return false;
    if (node.floor > point.y + kAbove + kSlack) return true;
    const float rise = std::max(std::abs(point.y - node.lowest), std::abs(point.y - node.highest));
    const glm::vec2 reach = (node.reach + node.slant * rise) * kSlackShare + kSlack;
    return point.x < node.low.x - reach.x || point.x > node.high.x + reach.x ||
           point.z < node.low.y - reach.y || point.z > node.high.y + reach.y;
}

bool GroundProbe::MissesAround(const Node& node, const glm::vec3& point) const {
    if (node.open) return false;
    if (node.floor > point.y + kAbove + kSlack + kLookAhead) return true;
    const float rise = std::max(std::abs(point.y - node.lowest), std::abs(point.y - node.highest));
    const glm::vec2 reach = (node.reach + node.slant * rise) * kSlackShare + kSlack + kLookAhead;
    return point.x < node.low.x - reach.x || point.x > node.high.x + reach.x ||
           point.z < node.low.y - reach.y || point.z > node.high.y + reach.y;
}

// A point higher by less than the floor's margin still floats above the node's lowest ground.
// Across, the node's reach grows by at most its slant times the height moved, so a point that moves
// less than its margin across, less that growth, still lies outside the grown box.
void GroundProbe::Narrow(const Node& node, const glm::vec3& point, Room& room) const {
    const float floorMargin = node.floor - (point.y + kAbove + kSlack);
    if (floorMargin > kLookAhead) {
        room.up = std::min(room.up, floorMargin);
        return;
    }
    const float rise = std::max(std::abs(point.y - node.lowest), std::abs(point.y - node.highest));
    const glm::vec2 reach = (node.reach + node.slant * rise) * kSlackShare + kSlack;
    const float outside =
        std::max({node.low.x - reach.x - point.x, point.x - node.high.x - reach.x,
                  node.low.y - reach.y - point.z, point.z - node.high.y - reach.y});
    room.across = std::min(room.across, outside);
}

std::int32_t GroundProbe::Bound(Surface& surface, std::uint32_t begin, std::uint32_t end) {
    const std::vector<TrackSample>& samples = *surface.samples;
    Node node{begin, end};
    if (end - begin > kLeaf) {
        const std::uint32_t middle = begin + (end - begin) / 2;
        node.left = Bound(surface, begin, middle);
        node.right = Bound(surface, middle, end);
    }
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    node.lowest = node.floor = std::numeric_limits<float>::max();
    node.highest = node.ceiling = std::numeric_limits<float>::lowest();
    node.level = true;
    glm::vec2 spread(0.0f);
    glm::vec2 slant(0.0f);
    for (std::uint32_t i = begin; i < end; ++i) {
        const TrackSample& s = samples[i];
        const glm::vec2 a(s.side.x, s.side.z);
        const glm::vec2 b(s.tangent.x, s.tangent.z);
        const float turn = std::abs(a.x * b.y - a.y * b.x);
        const float sizeA = glm::length(a);
        const float sizeB = glm::length(b);
        const bool finite = std::isfinite(glm::dot(s.point, s.point)) &&
                            std::isfinite(glm::dot(s.tangent, s.tangent)) &&
                            std::isfinite(glm::dot(s.side, s.side));
        if (!finite || turn < 1e-3f * sizeA * sizeB || turn <= 0.0f) {
            node.open = true;
            continue;
        }
        // |along| <= kAlong, and rounding keeps the order of what it rounds.
        node.ceiling = std::max(node.ceiling, s.point.y + kAlong * std::abs(s.tangent.y));
        // Bit for bit, so that the run's height is every sample's, sign of a zero included.
        node.level = node.level && s.tangent.y == 0.0f &&
                     SameBits(&s.point.y, &samples[begin].point.y, sizeof(float));
        // The offset across the ground solved from its two bounded products, axis by axis.
        const glm::vec2 sideXz = glm::abs(glm::vec2(a.y, a.x));
        const glm::vec2 alongXz = glm::abs(glm::vec2(b.y, b.x));
        spread = glm::max(spread, (sideXz * kAlong + alongXz * surface.half) / turn);
        slant =
            glm::max(slant, (sideXz * std::abs(s.tangent.y) + alongXz * std::abs(s.side.y)) / turn);
        low = glm::min(low, glm::vec2(s.point.x, s.point.z));
        high = glm::max(high, glm::vec2(s.point.x, s.point.z));
        node.lowest = std::min(node.lowest, s.point.y);
        node.highest = std::max(node.highest, s.point.y);
        node.floor = std::min(node.floor, s.point.y - kAlong * std::abs(s.tangent.y));
    }
    if (node.open) {
        node.ceiling = std::numeric_limits<float>::max();
        node.level = false;
    }
    node.low = low;
    node.high = high;
    node.reach = spread;
    node.slant = slant;
    nodes_.push_back(node);
    return static_cast<std::int32_t>(nodes_.size() - 1);
}
