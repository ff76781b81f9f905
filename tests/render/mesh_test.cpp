/*
 * Checks the geometry built along tracks, the search for the ground under a point, and the
 * decoding of UTF-8 text. TrackMeshBuilder::Samples turns a Track into samples, which feed both
 * the mesh builders and GroundProbe. EverySample is the plain reference search over the same
 * samples, and the larger probe tests demand that GroundProbe gives the same float, bit for bit,
 * while points, floors and tracks change. Tracks stay in a probe until ClearTracks, whereas floors
 * are added again after each BeginFrame and before the questions of that frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/track/Track.h"
#include "render/FontAtlas.h"
#include "render/GroundProbe.h"
#include "render/TrackMeshBuilder.h"

namespace {

TEST(TrackMeshBuilder, SlidesAreToldByTheirId) {
    // The word may stand inside a longer id or start with a capital, as in "waterSlide" and
    // "Tobogan2". "slalom" shares only its first letters with "slide" and must not match.
    const struct {
        const char* id;
        bool slide;
    } cases[] = {{"main", false},      {"tobogan", true},   {"Tobogan2", true},
                 {"waterSlide", true}, {"toboganes", true}, {"slalom", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TrackMeshBuilder::IsSlide(Track(c.id, {{0, 0, 0}, {0, 0, -5}})), c.slide) << c.id;
}

TEST(TrackMeshBuilder, TheRunningSurfaceIsTheTrackWidthAndFacesUp) {
    const Track track("main", {{0, 1, 0}, {0, 1, -20}, {10, 3, -40}}, 3.0f);
    const auto samples = TrackMeshBuilder::Samples(track);
    // The control points lie about 20 + 22.4 = 42.4 apart in straight lines, so 80 samples means
    // roughly one for each half unit or closer.
    ASSERT_GE(samples.size(), 80u);
    const MeshData slab = TrackMeshBuilder::Slab(samples, track.width());
    int top = 0;
    for (const MeshVertex& v : slab.vertices) {
        // Vertices with tag 0 make up the running surface; the slab's others would fail the checks
        // on width and normal.
        if (v.tag != 0.0f) continue;
        ++top;
        EXPECT_GT(v.normal.y, 0.9f);
        // uv.y holds the distance along the track, so dividing by the length gives the share that
        // PointAt expects.
        const double percent = static_cast<double>(v.uv.y) / track.Length();
        const glm::vec3 centre = track.PointAt(percent);
        // Half the width of 3: the surface has vertices at its two edges only, which is also why
        // the count below is two for each sample.
        EXPECT_NEAR(glm::distance(v.position, centre), 1.5f, 0.01f);
        EXPECT_NEAR(v.position.y, centre.y, 0.05f) << "the surface is the spline itself";
    }
    EXPECT_EQ(top, static_cast<int>(samples.size()) * 2);
    // Front faces look the way their normals point, so both sides light correctly.
    for (std::size_t i = 0; i < slab.indices.size(); i += 3) {
        const MeshVertex& a = slab.vertices[slab.indices[i]];
        const MeshVertex& b = slab.vertices[slab.indices[i + 1]];
        const MeshVertex& c = slab.vertices[slab.indices[i + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise, so its sign against the normal shows whether the winding is right.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle squeezed to a line or point has no direction to compare.
        if (glm::length(face) > 1e-6f) {
            ASSERT_GT(glm::dot(face, a.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(TrackMeshBuilder, ASlideIsATroughWithItsFloorOnTheTrack) {
    const Track track("tobogan", {{0, 0, 0}, {0, -5, -30}}, 2.0f);
    const MeshData trough = TrackMeshBuilder::Trough(TrackMeshBuilder::Samples(track), 2.0f);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const MeshVertex& v : trough.vertices) {
        if (v.tag != 0.0f) continue;
        const glm::vec3 centre = track.PointAt(static_cast<double>(v.uv.y) / track.Length());
        // Height is measured at right angles to the slope, not straight up: (0, 30, -5) is
        // perpendicular to the track's direction (0, -5, -30), as -150 + 150 = 0. Measured along
        // y, the tilt of the slide would mix into the result.
        const float up = glm::dot(v.position - centre, glm::normalize(glm::vec3(0, 30, -5)));
        lowest = std::min(lowest, up);
        highest = std::max(highest, up);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.05f) << "the floor is the track, a hair above it";
    EXPECT_GT(highest, 0.8f) << "walls rise on both sides";
}

// The track covers x -2..2 at height 2 and the floor z -30..-10 at height 0. So (3, 3, -5) is
// beside the track with no floor under it, (3, 3, -15) finds the floor, and (0, 1, -15) lies under
// the track and finds the floor too. The point at z 5 is before the track's start.
TEST(GroundProbe, FindsTheHighestGroundUnderAPointAndNothingBesideIt) {
    const Track track("main", {{0, 2, 0}, {0, 2, -30}}, 4.0f);
    const auto samples = TrackMeshBuilder::Samples(track);
    GroundProbe probe;
    probe.AddTrack(samples, track.width());
    // A floor under the far half of the track, and one beside it.
    glm::mat4 floor(1.0f);
    floor[3] = glm::vec4(0, 0, -20, 1);
    // The size is the full extent of the floor, not half of it: 20 around z -20 ends at -10, which
    // leaves the points at z -5 without a floor.
    probe.AddFloor(floor, {20.0f, 20.0f});
    const struct {
        glm::vec3 point;
        bool found;
        float height;
    } cases[] = {{{0, 3, -5}, true, 2.0f},     {{1.9f, 2.1f, -5}, true, 2.0f},
                 {{3.0f, 3, -5}, false, 0.0f}, {{3.0f, 3, -15}, true, 0.0f},
                 {{0, 1, -15}, true, 0.0f},    {{0, 0.5f, -5}, false, 0.0f},
                 {{0, 3, 5}, false, 0.0f}};
    for (const auto& c : cases) {
        const auto height = probe.Below(c.point);
        ASSERT_EQ(height.has_value(), c.found) << c.point.x << " " << c.point.y << " " << c.point.z;
        if (height) {
            EXPECT_NEAR(*height, c.height, 1e-3f)
                << c.point.x << " " << c.point.y << " " << c.point.z;
        }
    }
}

// Every sample tried in turn: what the probe's bounds must never change.
std::optional<float> EverySample(const std::vector<TrackSample>& samples, float width,
                                 const glm::vec3& point) {
    // Stays empty when no sample covers the point, which callers must tell apart from ground at
    // height 0.
    std::optional<float> best;
    for (const TrackSample& s : samples) {
        const glm::vec3 d = point - s.point;
        const float along = glm::dot(d, s.tangent);
        // A sample answers for a little more than half the spacing on either side. With samples
        // kSpacing apart on a straight, neighbouring bands overlap by a fifth of the spacing, so
        // no point falls between two samples.
        if (std::abs(along) > TrackMeshBuilder::kSpacing * 0.6f) continue;
        // Ground reaches 0.1 past the edge: a track 4 wide still counts at 2.1 from its middle.
        if (std::abs(glm::dot(d, s.side)) > width * 0.5f + 0.1f) continue;
        // The height follows the tangent from the sample to the point, so ground on a slope does
        // not come out in steps.
        const float height = s.point.y + along * s.tangent.y;
        // Ground up to 0.3 above the point still counts, so something sunk slightly into the track
        // keeps its footing: from y 1.75, ground at 2.0 is found because the limit is 2.05. Of
        // several candidates the highest wins.
        if (height <= point.y + 0.3f && (!best || height > *best)) best = height;
    }
    return best;
}

// The name only tells which track failed in the messages of the tests.
struct NamedTrack {
    const char* name;
    Track track;
};

// Tracks whose ground is easy to get wrong: a long straight, a steep slide, a bend that climbs,
// and one that goes straight up.
std::vector<NamedTrack> ProbedTracks() {
    return {
        {"flat", Track("main", {{0, 2, 0}, {0, 2, -60}}, 4.0f)},
        {"steep slide", Track("tobogan", {{0, 30, 0}, {0, 15, -15}, {4, 0, -30}}, 3.0f)},
        {"bend", Track("main", {{0, 0, 0}, {0, 1, -20}, {20, 3, -25}, {25, 3, 0}}, 5.0f)},
        {"straight up",
         Track("main", {{0, 0, 0}, {0, 0, -5}, {0, 20, -5.01f}, {0, 20, -10}}, 3.0f)},
    };
}

TEST(GroundProbe, FindsWhatEverySampleFindsOnSlopesBendsAndClimbs) {
    const std::vector<NamedTrack> cases = ProbedTracks();
    for (const auto& c : cases) {
        const auto samples = TrackMeshBuilder::Samples(c.track);
        GroundProbe probe;
        probe.AddTrack(samples, c.track.width());
        int found = 0;
        // The grid reaches well past the tracks on all sides, so the probe must agree about misses
        // as well as about heights.
        for (float x = -8.0f; x <= 30.0f; x += 1.3f) {
            for (float y = -4.0f; y <= 60.0f; y += 3.7f) {
                for (float z = -40.0f; z <= 8.0f; z += 0.55f) {
                    const glm::vec3 point(x, y, z);
                    const auto expected = EverySample(samples, c.track.width(), point);
                    // No BeginFrame has been called here, so Below must answer as soon as the
                    // tracks are added.
                    const auto height = probe.Below(point);
                    ASSERT_EQ(height.has_value(), expected.has_value())
                        << c.name << " at " << x << " " << y << " " << z;
                    // Both are empty by now, so there is no height to compare.
                    if (!expected) continue;
                    ++found;
                    // The bytes are compared, with no tolerance: the probe may skip samples but
                    // must reach its height by arithmetic that rounds exactly as in EverySample.
                    ASSERT_EQ(std::memcmp(&*height, &*expected, sizeof(float)), 0)
                        << c.name << " at " << x << " " << y << " " << z;
                }
            }
        }
        // Guards against a pass in which nearly all points missed the track and hardly a height
        // was compared.
        EXPECT_GT(found, 100) << c.name;
    }
}

// Several tracks under one point: a bridge over a straight, a slope beside it, a bend through
// both. The highest ground no higher than the point must be what every sample of every track
// finds, however the runs of one track cover or lie under those of another.
TEST(GroundProbe, FindsWhatEverySampleOfEveryTrackFindsWhereTracksCrossAndStack) {
    // The straight runs at height 2 under a bridge at 5, the bend passes at 3.5, and the slope
    // climbs from 0 to 6 beside them. Which track is the highest allowed ground therefore changes
    // with the height of the point as well as its place.
    const Track straight("main", {{0, 2, 0}, {0, 2, -40}}, 4.0f);
    const Track bridge("main", {{-20, 5, -20}, {20, 5, -20}}, 3.0f);
    const Track slope("main", {{3, 0, 0}, {3, 6, -40}}, 3.0f);
    const Track bend("main", {{-10, 3.5f, -5}, {0, 3.5f, -25}, {10, 3.5f, -30}}, 5.0f);
    const std::vector<const Track*> tracks = {&straight, &bridge, &slope, &bend};
    std::vector<std::vector<TrackSample>> samples;
    GroundProbe probe;
    // The list is filled before the first AddTrack, so no later push_back moves the samples that
    // the probe has been given.
    for (const Track* track : tracks)
        samples.push_back(TrackMeshBuilder::Samples(*track));
    for (std::size_t i = 0; i < tracks.size(); ++i)
        probe.AddTrack(samples[i], tracks[i]->width());
    int found = 0;
    for (int frame = 0; frame < 3; ++frame) {
        probe.BeginFrame();
        // Shifts the whole grid a little each frame, by (0.26, 0.1, -0.42) in the last one, so an
        // answer kept from the frame before does not simply fit again.
        const glm::vec3 drift(0.13f * frame, 0.05f * frame, -0.21f * frame);
        for (float x = -14.0f; x <= 14.0f; x += 0.9f) {
            for (float y = -1.0f; y <= 9.0f; y += 0.8f) {
                for (float z = -36.0f; z <= 2.0f; z += 0.7f) {
                    const glm::vec3 point = glm::vec3(x, y, z) + drift;
                    std::optional<float> expected;
                    for (std::size_t i = 0; i < tracks.size(); ++i) {
                        const auto height = EverySample(samples[i], tracks[i]->width(), point);
                        // The limit above the point was already applied within each track, so the
                        // highest of the tracks' answers is the answer for them all.
                        if (height && (!expected || *height > *expected)) expected = height;
                    }
                    const auto height = probe.Below(point);
                    ASSERT_EQ(height.has_value(), expected.has_value())
                        << "frame " << frame << " at " << point.x << " " << point.y << " "
                        << point.z;
                    if (!expected) continue;
                    ++found;
                    ASSERT_EQ(std::memcmp(&*height, &*expected, sizeof(float)), 0)
                        << "frame " << frame << " at " << point.x << " " << point.y << " "
                        << point.z;
                }
            }
        }
    }
    EXPECT_GT(found, 1000);
}

// The sample a share of the way along the samples.
glm::vec3 Along(const std::vector<TrackSample>& samples, float share) {
    // The clamp keeps a share of 1 inside the list: with 80 samples it would give index 80 and is
    // held at 79. The samples must not be empty, or size() - 1 wraps round, and the share must not
    // be negative.
    const std::size_t at =
        std::min(samples.size() - 1, static_cast<std::size_t>(share * samples.size()));
    return samples[at].point;
}

// Points asked frame after frame in the same turns, each moving a little (a runner along the
// track, a blade swinging out over an edge and back, something bobbing up through the surface,
// one leaping from far off onto the track): the memory of the last search must answer what every
// sample answers.
TEST(GroundProbe, PointsMovingFromFrameToFrameFindWhatEverySampleFinds) {
    const std::vector<NamedTrack> tracks = ProbedTracks();
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to this function pointer; they take the
        // samples, the frame and Along, which they call as `on`.
        glm::vec3 (*at)(const std::vector<TrackSample>&, int, decltype(Along)&);
    } paths[] = {
        {"runs along",
         [](const auto& s, int f, auto& on) { return on(s, f / 400.0f) + glm::vec3(0, 0.6f, 0); }},
        {"swings over an edge",
         [](const auto& s, int f, auto& on) {
             // On the flat track, 4 wide, the swing of 4 leaves the ground once it passes 2.1 to
             // either side, so the remembered place must be given up and found again.
             return on(s, 0.5f) + glm::vec3(4.0f * std::sin(f * 0.07f), 0.5f, 0);
         }},
        {"bobs through the surface",
         [](const auto& s, int f, auto& on) {
             // On the flat track the ground is found while the offset is -0.3 or more and lost
             // when the point sinks deeper, down to -1.5.
             return on(s, 0.3f) + glm::vec3(0.5f, 1.5f * std::sin(f * 0.05f), 0);
         }},
        {"leaps on from far off",
         [](const auto& s, int f, auto& on) {
             // k goes from 0 to 1 over 200 frames and then stays: the point starts 30 aside and
             // 8.2 up, is at 15 and 4.2 in frame 100, and from frame 200 rests 0.2 above its
             // sample.
             const float k = std::min(1.0f, f / 200.0f);
             return on(s, 0.7f) + glm::vec3(30.0f * (1 - k), 8.0f * (1 - k) + 0.2f, 0);
         }},
    };
    for (const auto& t : tracks) {
        const auto samples = TrackMeshBuilder::Samples(t.track);
        // One probe lives through all 400 frames, since its memory from one frame to the next is
        // what is being tested.
        GroundProbe probe;
        probe.AddTrack(samples, t.track.width());
        int found = 0;
        for (int frame = 0; frame < 400; ++frame) {
            // The paths are asked in the same order after each BeginFrame, so the first question
            // of a frame continues the first of the frame before.
            probe.BeginFrame();
            for (const auto& path : paths) {
                const glm::vec3 point = path.at(samples, frame, Along);
                const auto expected = EverySample(samples, t.track.width(), point);
                const auto height = probe.Below(point);
                ASSERT_EQ(height.has_value(), expected.has_value())
                    << t.name << ", " << path.name << ", frame " << frame;
                if (!expected) continue;
                ++found;
                ASSERT_EQ(std::memcmp(&*height, &*expected, sizeof(float)), 0)
                    << t.name << ", " << path.name << ", frame " << frame;
            }
        }
        // Four paths over 400 frames make 1600 questions; more than a quarter of them must find
        // ground.
        EXPECT_GT(found, 400) << t.name;
    }
}

TEST(GroundProbe, RemembersAnswersOnlyWhileTheGroundStaysPut) {
    const Track low("main", {{0, 0, 0}, {0, 0, -30}}, 4.0f);
    const Track high("main", {{0, 1, 0}, {0, 1, -30}}, 4.0f);
    const auto lowSamples = TrackMeshBuilder::Samples(low);
    const auto highSamples = TrackMeshBuilder::Samples(high);
    GroundProbe probe;
    probe.AddTrack(lowSamples, low.width());
    glm::mat4 floor(1.0f);
    // The floor lies at x 10, well clear of the tracks, so each of the two points has one kind of
    // ground under it.
    floor[3] = glm::vec4(10, 0.5f, -10, 1);
    const glm::vec3 onTrack(0, 3, -10);
    const glm::vec3 onFloor(10, 3, -10);
    // Each row is one frame and builds on the rows before it. The first two are alike, so that an
    // answer can be remembered; each later row changes one thing. In the last, the first question
    // moves to the floor: an answer recalled merely by its turn would be the track's 1.0 instead
    // of 2.0.
    const struct {
        const char* step;
        float floorHeight;
        const std::vector<TrackSample>* track;
        glm::vec3 first;
        float firstGround;
        float floorGround;
    } frames[] = {
        {"first frame", 0.5f, nullptr, onTrack, 0.0f, 0.5f},
        {"nothing moved", 0.5f, nullptr, onTrack, 0.0f, 0.5f},
        {"the floor rose", 2.0f, nullptr, onTrack, 0.0f, 2.0f},
        {"the track was laid again higher", 2.0f, &highSamples, onTrack, 1.0f, 2.0f},
        {"another point asked first", 2.0f, nullptr, onFloor, 2.0f, 2.0f},
    };
    for (const auto& f : frames) {
        // Null leaves the tracks as they are, so the track laid in the fourth row is still there
        // in the fifth.
        if (f.track != nullptr) {
            probe.ClearTracks();
            probe.AddTrack(*f.track, 4.0f);
        }
        probe.BeginFrame();
        floor[3].y = f.floorHeight;
        // Added again in each frame, after BeginFrame, at the height this row asks for.
        probe.AddFloor(floor, {4.0f, 4.0f});
        const auto first = probe.Below(f.first);
        const auto second = probe.Below(onFloor);
        ASSERT_TRUE(first && second) << f.step;
        EXPECT_FLOAT_EQ(*first, f.firstGround) << f.step;
        EXPECT_FLOAT_EQ(*second, f.floorGround) << f.step;
    }
}

// Tracks laid together: what one level stretch looks like under an asker depends on the others.
struct Layout {
    // Names the layout in failure messages.
    const char* name;
    std::vector<Track> tracks;
};

// Each probed track alone, and level ground among others: lanes at the same height down a
// straight that ends in a slide, and a straight crossed a little higher by a bridge with a ramp
// rising off it.
std::vector<Layout> ProbedLayouts() {
    std::vector<Layout> layouts;
    for (const NamedTrack& t : ProbedTracks())
        layouts.push_back({t.name, {t.track}});
    // The lanes cover 0.7..1.9 on either side of the middle, inside the main track's half width of
    // 2.2, so two tracks offer ground to the same point. The slide likewise follows the main
    // track's own descent.
    layouts.push_back({"lanes into a slide",
                       {Track("main", {{0, -3, -40}, {0, 0, -28}, {0, 0, 0}}, 4.4f),
                        Track("carril1", {{-1.3f, 0, -28}, {-1.3f, 0, 0}}, 1.2f),
                        Track("carril2", {{1.3f, 0, -28}, {1.3f, 0, 0}}, 1.2f),
                        Track("tobogan", {{0, -3, -40}, {0, 0, -28}}, 2.4f)}});
    // The bridge is only 1.2 above the straight, so the runner 0.6 up passes below it while the
    // asker 1.6 up stands over it. The ramp covers x 0.5..2.5 and so hangs over the straight's
    // edge at 2.
    layouts.push_back({"a bridge and a ramp over a straight",
                       {Track("main", {{0, 0, 0}, {0, 0, -40}}, 4.0f),
                        Track("main", {{-10, 1.2f, -20}, {10, 1.2f, -20}}, 3.0f),
                        Track("main", {{1.5f, 0, -30}, {1.5f, 1.5f, -40}}, 2.0f)}});
    return layouts;
}

// What every sample of every track finds.
std::optional<float> EverySampleOfAll(const std::vector<std::vector<TrackSample>>& samples,
                                      const std::vector<Track>& tracks, const glm::vec3& point) {
    std::optional<float> best;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // samples[i] must belong to tracks[i], since the width comes from the track and the points
        // from the samples.
        const auto height = EverySample(samples[i], tracks[i].width(), point);
        if (height && (!best || *height > *best)) best = height;
    }
    return best;
}

// Askers keeping a memory each under a key, asked in an order that shifts from frame to frame,
// some not every frame: one runs along the track, one skims it higher up, one swings, one jumps
// far off and back, one stands still on a floor that rises and falls and goes, and a key passes
// to an asker somewhere else; one comes to the point a later key stands on, on the same floor and
// again once that key has left and the floor has risen; halfway the tracks are laid again. Every
// answer must be what every sample (or the floor) finds.
TEST(GroundProbe, AskersKeepingAMemoryEachFindWhatEverySampleFinds) {
    const std::vector<Layout> layouts = ProbedLayouts();
    const glm::vec3 floorAt(-30.0f, 0.0f, -10.0f);
    constexpr float kFloorHalf = 3.0f;
    const struct {
        const char* name;
        // Picks the memory that a question uses. Keys need not follow the order of asking, and two
        // rows share key 7, one after the other.
        std::uint32_t key;
        // Asked in frames first..last, every `every` frames.
        int first;
        int last;
        // Counted from frame 0, not from `first`: the asker with 150 and 3 is asked in frames 150,
        // 153 and so on.
        int every;
        glm::vec3 (*at)(const std::vector<TrackSample>&, int, decltype(Along)&);
    } askers[] = {
        {"runs along", 4, 0, 399, 1,
         [](const auto& s, int f, auto& on) { return on(s, f / 400.0f) + glm::vec3(0, 0.6f, 0); }},
        {"skims higher", 5, 0, 399, 1,
         [](const auto& s, int f, auto& on) {
             return on(s, f / 400.0f) + glm::vec3(0.3f, 1.6f, 0);
         }},
        {"swings", 0, 0, 399, 2,
         [](const auto& s, int f, auto& on) {
             return on(s, 0.5f) + glm::vec3(4.0f * std::sin(f * 0.07f), 0.5f, 0);
         }},
        {"jumps far and back", 9, 0, 399, 1,
         [](const auto& s, int f, auto& on) {
             // Changes place each 25 frames, between a fifth and nine tenths of the way along, so
             // what was remembered nearby is suddenly of no use.
             return on(s, (f / 25) % 2 == 0 ? 0.2f : 0.9f) + glm::vec3(0, 0.4f, 0);
         }},
        {"stands on the floor", 2, 0, 399, 1,
         [](const auto&, int, auto&) { return glm::vec3(-30.0f, 2.5f, -10.0f); }},
        {"destroyed", 7, 0, 149, 1,
         [](const auto& s, int, auto& on) { return on(s, 0.4f) + glm::vec3(0, 0.3f, 0); }},
        {"stands where another comes", 3, 0, 29, 1,
         [](const auto&, int, auto&) { return glm::vec3(-29.0f, 2.0f, -9.0f); }},
        {"comes to a later key's point", 1, 0, 399, 1,
         [](const auto& s, int f, auto& on) {
             // In frames 10 to 19 key 3 is still asking at this very point. From frame 40 it is
             // gone, having last asked in frame 29, and the floor rose from 0.5 to 1.5 in frame
             // 30, so an answer taken over from key 3 would be out of date.
             const bool there = (f >= 10 && f < 20) || f >= 40;
             return there ? glm::vec3(-29.0f, 2.0f, -9.0f) : on(s, 0.1f) + glm::vec3(0, 0.5f, 0);
         }},
        {"made in its place", 7, 150, 399, 3,
         [](const auto& s, int f, auto& on) {
             // Key 7 was last used in frame 149 at another place along the track. The point also
             // climbs, from 1.7 above its sample in frame 150 to 4.19 in frame 399, so higher
             // ground can come within reach on the way.
             return on(s, 0.6f) + glm::vec3(1.0f, 0.2f + 0.01f * f, 0);
         }},
    };
    const auto sampled = [](const Layout& layout) {
        std::vector<std::vector<TrackSample>> samples;
        for (const Track& track : layout.tracks)
            samples.push_back(TrackMeshBuilder::Samples(track));
        return samples;
    };
    for (std::size_t t = 0; t < layouts.size(); ++t) {
        const Layout& firstLayout = layouts[t];
        // The second half uses the next layout, and the last one wraps round to the first, so each
        // layout is both left and moved to.
        const Layout& laterLayout = layouts[(t + 1) % layouts.size()];
        const auto first = sampled(firstLayout);
        const auto later = sampled(laterLayout);
        GroundProbe probe;
        for (std::size_t i = 0; i < first.size(); ++i)
            probe.AddTrack(first[i], firstLayout.tracks[i].width());
        int found = 0;
        for (int frame = 0; frame < 400; ++frame) {
            const bool relaid = frame >= 200;
            // The old tracks go before the new ones are added, or they would still be found. The
            // keys carry on, so whatever they remember of the old tracks must no longer be used.
            if (frame == 200) {
                probe.ClearTracks();
                for (std::size_t i = 0; i < later.size(); ++i)
                    probe.AddTrack(later[i], laterLayout.tracks[i].width());
            }
            const auto& all = relaid ? later : first;
            const Layout& layout = relaid ? laterLayout : firstLayout;
            // The askers move along the first track of the layout.
            const auto& samples = all.front();
            probe.BeginFrame();
            // Still for a while, then up, then gone, then back where it was.
            const int phase = (frame / 30) % 4;
            const bool floorThere = phase != 2;
            const float floorHeight = phase == 1 ? 1.5f : 0.5f;
            // BeginFrame has dropped the floor of the frame before, so not adding one is enough to
            // take it away.
            if (floorThere) {
                glm::mat4 floor(1.0f);
                floor[3] = glm::vec4(floorAt.x, floorHeight, floorAt.z, 1.0f);
                probe.AddFloor(floor, {2.0f * kFloorHalf, 2.0f * kFloorHalf});
            }
            const std::size_t count = std::size(askers);
            for (std::size_t n = 0; n < count; ++n) {
                // The start moves on by 5 each frame. As 5 and the 9 askers have no common factor,
                // each asker takes all nine turns within nine frames, so the keys rather than the
                // turns must find the right memory.
                const auto& asker = askers[(n + static_cast<std::size_t>(frame) * 5) % count];
                if (frame < asker.first || frame > asker.last || frame % asker.every != 0) continue;
                const glm::vec3 point = asker.at(samples, frame, Along);
                std::optional<float> expected = EverySampleOfAll(all, layout.tracks, point);
                // The floor is level and not turned, so half its size in x and z bounds it. The
                // reach of 0.3 above the point is the same as in EverySample.
                const bool onFloor = floorThere && std::abs(point.x - floorAt.x) <= kFloorHalf &&
                                     std::abs(point.z - floorAt.z) <= kFloorHalf &&
                                     floorHeight <= point.y + 0.3f;
                if (onFloor && (!expected || floorHeight > *expected)) expected = floorHeight;
                const auto height = probe.Below(point, asker.key);
                ASSERT_EQ(height.has_value(), expected.has_value())
                    << layout.name << ", " << asker.name << ", frame " << frame;
                if (!expected) continue;
                ++found;
                ASSERT_EQ(std::memcmp(&*height, &*expected, sizeof(float)), 0)
                    << layout.name << ", " << asker.name << ", frame " << frame << ": " << *height
                    << " for " << *expected;
            }
        }
        EXPECT_GT(found, 1000) << firstLayout.name;
    }
}

TEST(FontAtlas, DecodesUtf8AndMarksBrokenBytes) {
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the "Ca" after \xA1 would become part of the escape. In the broken cases one bad byte
    // gives one '?' and the decoding goes on at the next byte, so the 'z' after a lone \xC3 is
    // kept. A lead byte at the end of the text gives '?' as well.
    const struct {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    } cases[] = {{"Hola", {'H', 'o', 'l', 'a'}},
                 {"\xC2\xA1"
                  "Ca\xC3\xB1"
                  "a!",
                  {0xA1, 'C', 'a', 0xF1, 'a', '!'}},
                 {"5\xE2\x82\xAC", {'5', 0x20AC}},
                 {"a\xC3", {'a', '?'}},
                 {"\xFFz", {'?', 'z'}},
                 {"\xC3z", {'?', 'z'}}};
    for (const auto& c : cases)
        EXPECT_EQ(FontAtlas::Decode(c.text), c.codepoints) << c.text;
}

}  // namespace
