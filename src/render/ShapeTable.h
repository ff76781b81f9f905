#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/LocalPose.h"
#include "render/SceneIndex.h"

class GameObject;

// The index's drawn shapes and effects in one flat table, in scene order, with every object they
// hang from (its nodes, each after its parent): made again only when the index's make-up changes,
// so that a frame goes over what it draws in one tight pass instead of over the entries. Each
// frame's walk tells, once for every node however many rows hang from it, whether it is active in
// the hierarchy and whether it or anything above it moved, turned or grew since the walk before.
class ShapeTable {
  public:
    struct Row {
        const SceneIndex::Entry* entry;
        const SceneIndex::Shape* shape;
        // The shape's place among all the index's shapes.
        std::uint32_t slot;
        std::uint32_t node;
    };

    struct Effects {
        const SceneIndex::Entry* entry;
        std::uint32_t node;
        // The entry's place in the scene, counted from 1.
        std::uint32_t order;
    };

    // Makes the table again if the index's make-up changed since it was last made; true if so.
    bool Sync(const SceneIndex& index);
    // Once a frame, after Sync and before anything is asked.
    void Walk();

    const std::vector<Row>& rows() const { return rows_; }
    // Rows whose shape was a plane when the table was made.
    const std::vector<std::uint32_t>& floors() const { return floors_; }
    const std::vector<Effects>& effects() const { return effects_; }
    // One past the highest slot.
    std::uint32_t slots() const { return slots_; }

    // The node's object is active in the hierarchy and not on its way out.
    bool Shown(std::uint32_t node) const { return nodes_[node].shown; }
    // It or anything above it moved since the walk before, or was not followed then (an object
    // counts as moved when it comes back from being inactive).
    bool Moved(std::uint32_t node) const { return nodes_[node].moved; }
    // Its scale in the world, as its transform's lossyScale works it out.
    const glm::vec3& Lossy(std::uint32_t node) const { return nodes_[node].lossy; }

  private:
    struct Node {
        const GameObject* object = nullptr;
        // In nodes_; the first node stands for the scene above every root.
        std::uint32_t parent = 0;
        bool active = true;
        // Active and not marked for destroy.
        bool shown = false;
        bool moved = false;
        // Where it stood in its parent's frame at the last walk it was active in.
        bool known = false;
        LocalPose pose;
        // Worked out again whenever it moved.
        glm::vec3 lossy{1.0f};
    };

    std::vector<Row> rows_;
    std::vector<std::uint32_t> floors_;
    std::vector<Effects> effects_;
    std::vector<Node> nodes_;
    // While the table is made: each entry's node (none is 0), and a chain being added.
    std::vector<std::uint32_t> nodeAt_;
    std::vector<const GameObject*> above_;
    std::uint32_t slots_ = 0;
    // The index's make-up the table was made from; none is 0.
    std::uint64_t makeUp_ = 0;
};
