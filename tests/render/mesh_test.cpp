#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/track/Track.h"
#include "render/FontAtlas.h"
#include "render/GroundProbe.h"
#include "render/TrackMeshBuilder.h"

namespace {

TEST(TrackMeshBuilder, SlidesAreToldByTheirId) {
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
    ASSERT_GE(samples.size(), 80u);
    const MeshData slab = TrackMeshBuilder::Slab(samples, track.width());
    int top = 0;
    for (const MeshVertex& v : slab.vertices) {
        if (v.tag != 0.0f) continue;
        ++top;
        EXPECT_GT(v.normal.y, 0.9f);
        const double percent = static_cast<double>(v.uv.y) / track.Length();
        const glm::vec3 centre = track.PointAt(percent);
        EXPECT_NEAR(glm::distance(v.position, centre), 1.5f, 0.01f);
        EXPECT_NEAR(v.position.y, centre.y, 0.05f) << "the surface is the spline itself";
    }
    EXPECT_EQ(top, static_cast<int>(samples.size()) * 2);
    // Front faces look the way their normals point, so both sides light correctly.
    for (std::size_t i = 0; i < slab.indices.size(); i += 3) {
        const MeshVertex& a = slab.vertices[slab.indices[i]];
        const MeshVertex& b = slab.vertices[slab.indices[i + 1]];
        const MeshVertex& c = slab.vertices[slab.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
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
        const float up = glm::dot(v.position - centre, glm::normalize(glm::vec3(0, 30, -5)));
        lowest = std::min(lowest, up);
        highest = std::max(highest, up);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.05f) << "the floor is the track, a hair above it";
    EXPECT_GT(highest, 0.8f) << "walls rise on both sides";
}

TEST(GroundProbe, FindsTheHighestGroundUnderAPointAndNothingBesideIt) {
    const Track track("main", {{0, 2, 0}, {0, 2, -30}}, 4.0f);
    const auto samples = TrackMeshBuilder::Samples(track);
    GroundProbe probe;
    probe.AddTrack(samples, track.width());
    // A floor under the far half of the track, and one beside it.
    glm::mat4 floor(1.0f);
    floor[3] = glm::vec4(0, 0, -20, 1);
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

TEST(FontAtlas, DecodesUtf8AndMarksBrokenBytes) {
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
