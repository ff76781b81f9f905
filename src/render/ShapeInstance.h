#pragma once

#include <array>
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

    void Add(MeshShape shape, const ShapeInstance& instance) {
        byShape[static_cast<int>(shape)].push_back(instance);
    }
    void Clear() {
        for (auto& list : byShape)
            list.clear();
    }
};
