#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/view/MeshShape.h"

// How the shape program colours a surface.
enum class SurfaceLook { Plain = 0, Water = 1, Mud = 2 };

// One primitive to draw: the object's world matrix, the primitive's size (w: the surface look)
// and its colour. The layout is what the shape program reads per instance.
struct ShapeInstance {
    glm::mat4 model{1.0f};
    glm::vec4 size{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

constexpr int kShapeCount = 5;

// Instances grouped by primitive, one draw each.
struct ShapeLists {
    std::array<std::vector<ShapeInstance>, kShapeCount> byShape;
    // For a list that still holds the last frame's instances in their drawn order: where the
    // n-th one added this frame goes, so that each is written once, straight into the place it
    // is likely to keep. None for a list filled in the order of adding.
    struct Places {
        const std::uint32_t* at = nullptr;
        std::uint32_t count = 0;
        std::uint32_t added = 0;
    };
    std::array<Places, kShapeCount> places{};

    void Add(MeshShape shape, const ShapeInstance& instance) {
        const auto at = static_cast<std::size_t>(shape);
        Places& place = places[at];
        const std::uint32_t n = place.added++;
        if (n < place.count) {
            byShape[at][place.at[n]] = instance;
        } else {
            byShape[at].push_back(instance);
        }
    }
    // Adds the instance as the next one of its shape, unless the list holds the last frame's
    // places and `standing` is the number of this add: then the instance standing in that place
    // is taken for it, as it is (for one known to be the same, unchanged). The number of this add.
    std::uint32_t Put(MeshShape shape, const ShapeInstance& instance, std::uint32_t standing) {
        const auto at = static_cast<std::size_t>(shape);
        Places& place = places[at];
        const std::uint32_t n = place.added;
        if (n == standing && n < place.count) {
            ++place.added;
        } else {
            Add(shape, instance);
        }
        return n;
    }
    void Clear() {
        for (auto& list : byShape)
            list.clear();
        places.fill({});
    }
};
