/*
 * Flattens the drawn part of a SceneIndex into rows of shapes and a list of nodes in which a
 * parent stands before its children. Sync rebuilds both only when the index's makeUp number
 * changes; Walk then refreshes every node's state in one forward pass. Rows and effects point into
 * the index's entries, so Sync must run after the index has been synced and before Walk.
 */
#include "render/ShapeTable.h"

#include "platform/scene/GameObject.h"

bool ShapeTable::Sync(const SceneIndex& index) {
    if (index.makeUp() == makeUp_) return false;
    makeUp_ = index.makeUp();
    rows_.clear();
    floors_.clear();
    effects_.clear();
    // Node 0 stands above all roots and Walk leaves it alone; in nodeAt_, 0 therefore means no
    // node yet.
    nodes_.assign(1, Node{});
    const std::vector<SceneIndex::Entry>& entries = index.entries();
    nodeAt_.assign(entries.size(), 0);
    // An object outside the scene's list has no place to be found by: it gets a node each time.
    const auto placeOf = [&](const GameObject& object) -> std::uint32_t* {
        const auto order = static_cast<std::size_t>(object.sceneOrder());
        return order < entries.size() && entries[order].object == &object ? &nodeAt_[order]
                                                                          : nullptr;
    };
    // Parents first, so that the walk meets a parent before its children.
    const auto nodeOf = [&](const GameObject& object) {
        above_.clear();
        std::uint32_t node = 0;
        for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
            const std::uint32_t* place = placeOf(*at);
            if (place != nullptr && *place != 0) {
                node = *place;
                break;
            }
            above_.push_back(at);
        }
        // Collected from child to root, so added in reverse to put parents first.
        for (auto it = above_.rbegin(); it != above_.rend(); ++it) {
            Node added;
            added.object = *it;
            added.parent = node;
            node = static_cast<std::uint32_t>(nodes_.size());
            nodes_.push_back(added);
            if (std::uint32_t* place = placeOf(**it)) *place = node;
        }
        return node;
    };
    std::uint32_t slot = 0;
    for (const std::uint32_t at : index.drawn()) {
        const SceneIndex::Entry& entry = index.entries()[at];
        const std::uint32_t first = slot;
        slot += static_cast<std::uint32_t>(entry.shapes.size());
        // Skipped only after the slots are counted: if a UI object has 2 shapes, the next object's
        // slots still start 2 later.
        if (entry.rect != nullptr) continue;
        const std::uint32_t node = nodeOf(*entry.object);
        for (std::uint32_t i = 0; i < entry.shapes.size(); ++i) {
            if (entry.shapes[i].shape == MeshShape::Plane)
                floors_.push_back(static_cast<std::uint32_t>(rows_.size()));
            rows_.push_back({&entry, &entry.shapes[i], first + i, node});
        }
        if (!entry.effects.empty()) effects_.push_back({&entry, node, at + 1});
    }
    slots_ = slot;
    return true;
}

void ShapeTable::Walk() {
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        const Node& parent = nodes_[node.parent];
        node.active = parent.active && node.object->activeSelf();
        node.shown = node.active && !node.object->IsMarkedForDestroy();
        if (!node.active) {
            // Makes the pose count as unknown when the object becomes active again.
            node.known = false;
            continue;
        }
        const bool same = node.pose.Follow(node.object->transform, node.known);
        node.known = true;
        // A parent's move reaches all its descendants, as it was settled earlier in this pass.
        node.moved = !same || parent.moved;
        if (node.moved)
            node.lossy = node.parent != 0 ? parent.lossy * node.pose.scale : node.pose.scale;
    }
}
