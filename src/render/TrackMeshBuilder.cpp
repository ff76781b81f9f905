/*
 * Turns a track's spline into triangles by sweeping flat cross-sections along it. Samples walks
 * the spline and gives each point a frame of tangent, side and normal. Slab and Trough describe
 * their outlines as profiles in that frame and pass them to Sweep, which appends to one mesh. Each
 * swept piece has vertices of its own, so that pieces meet in hard edges and carry separate tags.
 */
#include "render/TrackMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/track/Track.h"
#include "render/NameWords.h"

namespace {

constexpr float kSlabDepth = 0.5f;
constexpr float kShell = 0.12f;
// A slide laid over another track sits this much above it rather than flickering through it.
constexpr float kSlideLift = 0.03f;
// Bounds the size of a mesh: at a spacing of 0.5 the limit is reached at a length of 8000 * 0.5 =
// 4000, and a longer track gets samples farther apart.
constexpr std::size_t kMostSamples = 8000;

// A cross-section run swept along the track: points across (x) and up (y) from the surface,
// with the normal at each point in the same frame.
struct Profile {
    // The three lists run in parallel: Sweep reads normals and u by the index of the point, so
    // they must be as long as points.
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> normals;
    std::vector<float> u;
    float tag = 0.0f;
};

glm::vec3 Place(const TrackSample& s, glm::vec2 p) {
    return s.point + s.side * p.x + s.normal * p.y;
}

// Quads are wound so that their front faces the way the profile's normals point.
void Sweep(const std::vector<TrackSample>& samples, const Profile& profile, MeshData& mesh) {
    // Indices start after what the mesh already holds, which lets several sweeps share it.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto across = static_cast<std::uint32_t>(profile.points.size());
    for (const TrackSample& s : samples) {
        for (std::size_t j = 0; j < profile.points.size(); ++j) {
            const glm::vec2 n = profile.normals[j];
            mesh.Add({Place(s, profile.points[j]),
                      glm::normalize(s.side * n.x + s.normal * n.y),
                      {profile.u[j], s.distance},
                      profile.tag});
        }
    }
    for (std::uint32_t i = 0; i + 1 < samples.size(); ++i) {
        for (std::uint32_t j = 0; j + 1 < across; ++j) {
            // Each sample owns a row of vertices. With 2 points across and first 0, i = 3 and j =
            // 0 give a = 6 and b = 8, so the quad joins 6, 7, 8 and 9.
            const std::uint32_t a = first + i * across + j;
            const std::uint32_t b = a + across;
            const glm::vec3 pa = mesh.vertices[a].position;
            const glm::vec3 face =
                glm::cross(mesh.vertices[b].position - pa, mesh.vertices[a + 1].position - pa);
            // Chosen quad by quad, so a profile may list its points in either direction. For a
            // slab's top on a track heading along -z, face points down while the normal points up,
            // and the second order is taken.
            if (glm::dot(face, mesh.vertices[a].normal) >= 0.0f) {
                mesh.Quad(a, b, b + 1, a + 1);
            } else {
                mesh.Quad(a, a + 1, b + 1, b);
            }
        }
    }
}

// Both ends share one normal, so the strip is shaded flat across.
Profile Straight(glm::vec2 from, glm::vec2 to, glm::vec2 normal, float tag, float u0, float u1) {
    return Profile{{from, to}, {normal, normal}, {u0, u1}, tag};
}

// Closes the slab's ends so it does not look hollow where a track starts or stops.
void Cap(const TrackSample& s, float half, glm::vec3 outward, MeshData& mesh) {
    const glm::vec2 corners[4] = {
        {-half, 0.0f}, {half, 0.0f}, {half, -kSlabDepth}, {-half, -kSlabDepth}};
    std::uint32_t index[4];
    for (int k = 0; k < 4; ++k)
        index[k] = mesh.Add({Place(s, corners[k]), outward, {0.0f, s.distance}, 1.0f});
    const glm::vec3 face =
        glm::cross(mesh.vertices[index[1]].position - mesh.vertices[index[0]].position,
                   mesh.vertices[index[2]].position - mesh.vertices[index[0]].position);
    // Taken in order, the corners face along the tangent, so the cap at the track's end keeps that
    // order and the one at its start is flipped.
    if (glm::dot(face, outward) >= 0.0f) {
        mesh.Quad(index[0], index[1], index[2], index[3]);
    } else {
        mesh.Quad(index[0], index[3], index[2], index[1]);
    }
}

// A quarter turn to the left of the way the points run. From left lip to right lip that points
// into the trough: along the floor (1, 0) gives (0, 1). The two points must differ, or there is no
// direction to normalize.
glm::vec2 Inward(glm::vec2 before, glm::vec2 after) {
    const glm::vec2 along = glm::normalize(after - before);
    return {-along.y, along.x};
}

}  // namespace

bool TrackMeshBuilder::IsSlide(const Track& track) {
    return HasAnyWord(LowerCase(track.id()), {"tobog", "slide"});
}

std::vector<TrackSample> TrackMeshBuilder::Samples(const Track& track, float spacing) {
    const double length = track.Length();
    // Rounded up so that samples lie no farther apart than asked, short of the limit: length 10.2
    // at 0.5 gives 21 steps, 22 samples. At least one step keeps the division by steps valid for a
    // track of no length.
    const auto steps = static_cast<std::size_t>(
        std::clamp(std::ceil(length / std::max(spacing, 0.05f)), 1.0, double(kMostSamples)));
    std::vector<TrackSample> samples;
    samples.reserve(steps + 1);
    // Outlives each pass of the loop, so a track that begins vertical uses world x until it leans.
    glm::vec3 side(1.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i <= steps; ++i) {
        const double percent = static_cast<double>(i) / static_cast<double>(steps);
        TrackSample s;
        s.point = track.PointAt(percent);
        s.tangent = track.TangentAt(percent);
        // Crossing with world up keeps side level, so the surface climbs and dips but does not
        // bank.
        const glm::vec3 across = glm::cross(s.tangent, glm::vec3(0.0f, 1.0f, 0.0f));
        // Straight up or down has no across of its own: keep the last one.
        if (glm::length(across) > 1e-4f) side = glm::normalize(across);
        s.side = side;
        s.normal = glm::normalize(glm::cross(s.side, s.tangent));
        s.distance = static_cast<float>(length * percent);
        samples.push_back(s);
    }
    return samples;
}

MeshData TrackMeshBuilder::Slab(const std::vector<TrackSample>& samples, float width) {
    MeshData mesh;
    // One sample spans no quad, and front() and back() below need a sample to exist.
    if (samples.size() < 2) return mesh;
    const float h = width * 0.5f;
    const float d = -kSlabDepth;
    Sweep(samples, Straight({-h, 0.0f}, {h, 0.0f}, {0, 1}, 0.0f, 0.0f, 1.0f), mesh);
    Sweep(samples, Straight({h, 0.0f}, {h, d}, {1, 0}, 1.0f, 0.0f, 1.0f), mesh);
    Sweep(samples, Straight({h, d}, {-h, d}, {0, -1}, 2.0f, 0.0f, 1.0f), mesh);
    Sweep(samples, Straight({-h, d}, {-h, 0.0f}, {-1, 0}, 1.0f, 0.0f, 1.0f), mesh);
    Cap(samples.front(), h, -samples.front().tangent, mesh);
    Cap(samples.back(), h, samples.back().tangent, mesh);
    return mesh;
}

MeshData TrackMeshBuilder::Trough(const std::vector<TrackSample>& samples, float width) {
    MeshData mesh;
    if (samples.size() < 2) return mesh;
    const float a = width * 0.5f;
    // Limited by the width so that the two bends cannot cross: at width 1, a is 0.5 and bend 0.4,
    // leaving a floor from -0.1 to 0.1.
    const float bend = std::min(0.7f, a * 0.8f);
    // The inner face from the left lip over the floor to the right lip.
    const std::vector<glm::vec2> inner = {{-a - 0.30f, 1.05f},      {-a - 0.12f, 0.60f},
                                          {-a + 0.02f, 0.25f},      {-a + bend * 0.5f, 0.05f},
                                          {-a + bend, 0.0f},        {a - bend, 0.0f},
                                          {a - bend * 0.5f, 0.05f}, {a - 0.02f, 0.25f},
                                          {a + 0.12f, 0.60f},       {a + 0.30f, 1.05f}};
    // Lifts a copy, so the caller's samples stay on the track's own surface.
    std::vector<TrackSample> lifted = samples;
    for (TrackSample& s : lifted)
        s.point += s.normal * kSlideLift;
    Profile wet;
    Profile shell;
    wet.tag = 0.0f;
    shell.tag = 1.0f;
    for (std::size_t j = 0; j < inner.size(); ++j) {
        // Inner points take their direction from both neighbours, which rounds the shading; a lip
        // has one neighbour and stands in for the other itself.
        const glm::vec2 before = inner[j == 0 ? 0 : j - 1];
        const glm::vec2 after = inner[std::min(j + 1, inner.size() - 1)];
        const glm::vec2 n = Inward(before, after);
        const float u = static_cast<float>(j) / static_cast<float>(inner.size() - 1);
        wet.points.push_back(inner[j]);
        wet.normals.push_back(n);
        wet.u.push_back(u);
        shell.points.push_back(inner[j] - n * kShell);
        shell.normals.push_back(-n);
        shell.u.push_back(u);
    }
    Sweep(lifted, wet, mesh);
    Sweep(lifted, shell, mesh);
    // Bridges the gap of kShell between the inner face and the shell along both lips.
    for (std::size_t end : {std::size_t{0}, inner.size() - 1}) {
        const glm::vec2 n = wet.normals[end];
        Sweep(lifted, Straight(inner[end], inner[end] - n * kShell, {0, 1}, 1.0f, 0.0f, 1.0f),
              mesh);
    }
    return mesh;
}
