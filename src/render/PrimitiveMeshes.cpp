/*
 * Builds the unit meshes as vertices and indices, each centred on the origin and at most 0.5 from
 * it along an axis. Build picks a shape with its fixed fineness; Disc is asked for directly. Box,
 * Sphere, Capsule and Cylinder add their triangles first and then pass through FaceOutward, which
 * turns the ones wound inward. Sphere and Capsule share SphereRings and differ in the angles and
 * tags they hand it. Plane and Disc are flat through the origin, where that test has no answer, so
 * their corner order has to be right as written.
 */
#include "render/PrimitiveMeshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

// Every primitive here is convex around its centre, so a triangle faces outward when its normal
// points away from the centre: winding is settled once here instead of in every builder.
void FaceOutward(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // The sum of the corners points the way of the triangle's middle, and its sign is all that
        // counts. A triangle without area gives 0 and keeps its order, as in the capsule's band.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

// Theta is measured down from +Y and phi turns from +X towards +Z: theta of half pi with phi 0
// gives (1, 0, 0).
glm::vec3 OnSphere(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// Rings of a sphere from the top (theta 0) down; `tagOf` tells each ring's tag.
template <typename TagOf>
void SphereRings(MeshData& mesh, const std::vector<float>& thetas, int slices, TagOf tagOf) {
    // The first column is repeated at the end of a ring with u = 1, so the texture does not run
    // backwards across the seam: 20 slices take 21 vertices. Needs at least two rings, since v
    // divides by their number less one.
    const auto ringSize = static_cast<std::uint32_t>(slices + 1);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t ring = 0; ring < thetas.size(); ++ring) {
        for (int j = 0; j <= slices; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / slices;
            const glm::vec3 n = OnSphere(thetas[ring], phi);
            mesh.Add({n * 0.5f,
                      n,
                      {static_cast<float>(j) / slices,
                       static_cast<float>(ring) / static_cast<float>(thetas.size() - 1)},
                      tagOf(ring)});
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < thetas.size(); ++ring) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // With first 0 and 21 vertices to a ring, ring 2 and j 3 give a = 45 and b = 66,
            // straight below it.
            const std::uint32_t a = first + ring * ringSize + j;
            const std::uint32_t b = a + ringSize;
            // Wound outward here already: the capsule's band is flat until the shader stretches
            // it, so FaceOutward could not tell its side.
            mesh.Quad(a, a + 1, b + 1, b);
        }
    }
}

}  // namespace

MeshData PrimitiveMeshes::Build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere(12, 20);
        case MeshShape::Capsule:
            return Capsule(6, 16);
        case MeshShape::Cylinder:
            return Cylinder(20);
        case MeshShape::Plane:
            return Plane();
    }
    // Reached by a value that names none of the shapes above.
    return Box();
}

MeshData PrimitiveMeshes::Box() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            // Since u x (normal x u) is the normal again, v flips with the sign and the four
            // corners turn the same way seen from outside on all six faces.
            const glm::vec3 v = glm::cross(normal, u);
            const glm::vec3 centre = normal * 0.5f;
            const std::uint32_t a = mesh.Add({centre - u * 0.5f - v * 0.5f, normal, {0, 0}});
            const std::uint32_t b = mesh.Add({centre + u * 0.5f - v * 0.5f, normal, {1, 0}});
            const std::uint32_t c = mesh.Add({centre + u * 0.5f + v * 0.5f, normal, {1, 1}});
            const std::uint32_t d = mesh.Add({centre - u * 0.5f + v * 0.5f, normal, {0, 1}});
            mesh.Quad(a, b, c, d);
        }
    }
    FaceOutward(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Sphere(int stacks, int slices) {
    MeshData mesh;
    std::vector<float> thetas;
    for (int i = 0; i <= stacks; ++i)
        thetas.push_back(glm::pi<float>() * static_cast<float>(i) / stacks);
    SphereRings(mesh, thetas, slices, [](std::size_t) { return 0.0f; });
    FaceOutward(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Capsule(int stacks, int slices) {
    MeshData mesh;
    // The equator appears twice, once in each half; the band between the copies becomes the
    // straight part of the capsule once the shader slides the halves apart.
    std::vector<float> thetas;
    for (int i = 0; i <= stacks; ++i)
        thetas.push_back(glm::half_pi<float>() * static_cast<float>(i) / stacks);
    for (int i = 0; i <= stacks; ++i)
        thetas.push_back(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / stacks));
    // With 6 stacks there are 14 rings: 0 to 6 run from the top to the equator with tag +1, 7 to
    // 13 from the equator down with tag -1.
    const auto half = static_cast<std::size_t>(stacks + 1);
    SphereRings(mesh, thetas, slices,
                [half](std::size_t ring) { return ring < half ? 1.0f : -1.0f; });
    FaceOutward(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Cylinder(int slices) {
    MeshData mesh;
    const auto ring = static_cast<std::uint32_t>(slices + 1);
    for (float y : {0.5f, -0.5f}) {
        for (int j = 0; j <= slices; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / slices;
            const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
            mesh.Add(
                {n * 0.5f + glm::vec3(0, y, 0), n, {static_cast<float>(j) / slices, y + 0.5f}});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j)
        mesh.Quad(j, j + ring, j + ring + 1, j + 1);
    // The caps get vertices of their own, because their normals point up or down while the side's
    // point outward; sharing them would round the rim. Both caps are wound alike, so FaceOutward
    // has to turn one of them.
    for (float y : {0.5f, -0.5f}) {
        const glm::vec3 n(0.0f, y * 2.0f, 0.0f);
        const std::uint32_t centre = mesh.Add({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int j = 0; j < slices; ++j) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(j) / slices;
            const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / slices;
            const std::uint32_t p = mesh.Add({{0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n});
            const std::uint32_t q = mesh.Add({{0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n});
            mesh.Triangle(centre, p, q);
        }
    }
    FaceOutward(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t a = mesh.Add({{-0.5f, 0, 0.5f}, up, {0, 0}});
    const std::uint32_t b = mesh.Add({{0.5f, 0, 0.5f}, up, {1, 0}});
    const std::uint32_t c = mesh.Add({{0.5f, 0, -0.5f}, up, {1, 1}});
    const std::uint32_t d = mesh.Add({{-0.5f, 0, -0.5f}, up, {0, 1}});
    // Counter-clockwise seen from above: a to b runs along +X and b to c along -Z, whose cross
    // product is +Y.
    mesh.Quad(a, b, c, d);
    return mesh;
}

MeshData PrimitiveMeshes::Disc(int slices) {
    MeshData mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t centre = mesh.Add({{0, 0, 0}, up, {0.0f, 0.0f}});
    for (int j = 0; j <= slices; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / slices;
        mesh.Add({{0.5f * std::cos(phi), 0, 0.5f * std::sin(phi)}, up, {1.0f, 0.0f}});
    }
    // The centre is vertex 0 and the rim runs from 1 to slices + 1, the last repeating the first.
    // Taking j + 1 before j makes the triangles face +Y. The first texture coordinate grows from 0
    // at the centre to 1 at the rim.
    for (std::uint32_t j = 1; j <= static_cast<std::uint32_t>(slices); ++j)
        mesh.Triangle(centre, j + 1, j);
    return mesh;
}
