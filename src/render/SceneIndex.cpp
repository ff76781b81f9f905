/*
 * Keeps one entry per scene object, holding its components and what it takes from the objects
 * above it, and caches world matrices by scene order. Sync comes first in a frame: it rebuilds the
 * entries if the scene's make-up has changed, starts a new frame for the matrices and picks up
 * renderers whose shape was switched. A rebuild runs in two passes, first each object's own
 * components and then what its chain of parents gives, because the second pass looks parents up
 * among the new entries. World then works out matrices on demand, parents first, and hands out
 * versions that tell readers whether one has changed.
 */
#include "render/SceneIndex.h"

#include <cassert>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/physics/FixedJoint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/view/Animator.h"
#include "platform/view/CharacterFigure.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "render/SurfaceKind.h"

namespace {

// Numbers of make-ups, never the same for two indexes: a reader of one index that is handed
// another sees a change.
std::uint64_t NextMakeUp() {
    // The first number given is 1, so 0 can stand for no make-up seen yet.
    static std::uint64_t last = 0;
    return ++last;
}

// The first of an object's components of type T, as GetComponent finds it.
template <typename T>
void Take(const Component* component, const T*& slot) {
    if (slot == nullptr) slot = dynamic_cast<const T*>(component);
}

}  // namespace

void SceneIndex::Sync(const Engine& engine) {
    // The cheap number is compared first; the walk over all objects in Current runs when it
    // differs, and a rebuild follows if that walk finds a real difference.
    if (engine.layout() != layout_ && !Current(engine)) {
        Rebuild(engine);
        makeUp_ = NextMakeUp();
    }
    // Stored even when no rebuild was needed, or the same walk would be repeated next frame.
    layout_ = engine.layout();
    // Makes every cached matrix stale at once, since World trusts a matrix whose frame equals this
    // one.
    ++frame_;
    // Runs after the rebuild, which renews the renderer pointers read here.
    for (Watched& watched : watched_) {
        if (watched.renderer->shape == watched.shape) continue;
        makeUp_ = NextMakeUp();
        watched.shape = watched.renderer->shape;
        Entry& entry = entries_[watched.entry];
        Shape& shape = entry.shapes[watched.index];
        shape.shape = watched.shape;
        shape.surface = SurfaceOf(*entry.object, *shape.renderer);
    }
}

const SceneIndex::Entry& SceneIndex::Of(const GameObject& object) const {
    const Entry* entry = Find(&object);
    assert(entry != nullptr && "an object of the scene, synced this frame");
    return *entry;
}

glm::mat4 SceneIndex::World(const GameObject& object) const {
    std::uint64_t version = 0;
    return World(object, version);
}

// The reference may point at `loose_`, which the next call for an object outside the list
// overwrites, so use or copy it before then.
const glm::mat4& SceneIndex::World(const GameObject& object, std::uint64_t& version) const {
    const auto order = static_cast<std::size_t>(object.sceneOrder());
    if (order >= entries_.size() || entries_[order].object != &object) {
        loose_ = object.transform.WorldMatrix();
        version = ++versions_;
        return loose_;
    }
    Placed& placed = placed_[order];
    version = placed.version;
    // A transform changed after its first reading in a frame shows up after the next Sync.
    if (placed.frame == frame_) return placed.world;
    const GameObject* parent = object.parent();
    // A parent outside the scene's list has a new version each time: never the same.
    std::uint64_t parentVersion = 0;
    const glm::mat4* parentWorld = parent != nullptr ? &World(*parent, parentVersion) : nullptr;
    const Transform& transform = object.transform;
    const bool own = placed.pose.Follow(transform, placed.version != 0);
    if (!own) placed.local = transform.LocalMatrix();
    // A parent's new version is enough to redo the child: if the parent goes from 5 to 8, a child
    // that stored 5 multiplies again and takes 9, which in turn reaches its own children.
    if (!own || placed.parentVersion != parentVersion) {
        placed.world = parent == nullptr ? placed.local : *parentWorld * placed.local;
        // The counter is shared by all objects and runs on through rebuilds, so a version seen
        // earlier never comes back for another matrix.
        placed.version = ++versions_;
        placed.parentVersion = parentVersion;
    }
    placed.frame = frame_;
    version = placed.version;
    return placed.world;
}

bool SceneIndex::Current(const Engine& engine) const {
    const auto& objects = engine.objects();
    if (objects.size() != entries_.size()) return false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const GameObject& object = *objects[i];
        const Entry& entry = entries_[i];
        // The expired check catches a new object that was given the address of a destroyed one.
        if (entry.object != &object || entry.parent != object.parent() ||
            entry.components != object.components().size() || entry.life.expired()) {
            return false;
        }
    }
    return true;
}

void SceneIndex::Rebuild(const Engine& engine) {
    const auto& objects = engine.objects();
    std::vector<Entry> next;
    next.reserve(objects.size());
    // Objects that stay keep their order and new ones come after them, so the old entries are
    // met in turn; an object met out of turn is only read again.
    std::size_t old = 0;
    // Indexed by the new scene order; 1 means the entry was kept and its parent is the same.
    unchanged_.assign(objects.size(), 0);
    for (const auto& owned : objects) {
        const GameObject& object = *owned;
        while (old < entries_.size() && entries_[old].life.expired())
            ++old;
        // With old entries A, B, C, where B was destroyed and D added, A matches, B is skipped as
        // expired, C matches and D is read anew.
        if (old < entries_.size() && entries_[old].object == &object) {
            Entry& entry = entries_[old++];
            if (entry.components == object.components().size()) {
                unchanged_[next.size()] = entry.parent == object.parent();
                next.push_back(std::move(entry));
                next.back().parent = object.parent();
                continue;
            }
        }
        next.emplace_back();
        ReadOwn(object, next.back());
    }
    // Must come before the loop below, whose lookups go through `entries_`.
    entries_ = std::move(next);
    drawn_.clear();
    watched_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!ChainUnchanged(entry)) {
            ReadAbove(entry);
        } else if (entry.names && !SameNames(entry)) {
            ReadNames(entry);
        }
        const auto at = static_cast<std::uint32_t>(i);
        if (!entry.shapes.empty() || !entry.effects.empty()) drawn_.push_back(at);
        for (std::uint32_t shape = 0; shape < entry.shapes.size(); ++shape)
            watched_.push_back(
                {entry.shapes[shape].renderer, entry.shapes[shape].shape, at, shape});
    }
    // The scene order moved under them.
    placed_.assign(entries_.size(), Placed{});
}

bool SceneIndex::ChainUnchanged(const Entry& entry) const {
    for (const GameObject* at = entry.object; at != nullptr; at = at->parent()) {
        const auto order = static_cast<std::size_t>(at->sceneOrder());
        // Find goes first: it also proves that `order` is within `unchanged_`.
        if (Find(at) == nullptr || unchanged_[order] == 0) return false;
    }
    return true;
}

bool SceneIndex::SameNames(const Entry& entry) {
    std::size_t n = 0;
    for (const GameObject* at = entry.object; at != nullptr; at = at->parent(), ++n) {
        if (n == entry.namesRead.size() || at->name != entry.namesRead[n]) return false;
    }
    // Catches a chain that has become shorter; the size test in the loop catches a longer one.
    return n == entry.namesRead.size();
}

void SceneIndex::ReadNames(Entry& entry) {
    entry.names = FigureNames::Of(*entry.object);
    entry.namesRead.clear();
    for (const GameObject* at = entry.object; at != nullptr; at = at->parent())
        entry.namesRead.push_back(at->name);
}

void SceneIndex::ReadOwn(const GameObject& object, Entry& entry) {
    entry = Entry{};
    entry.object = &object;
    entry.life = object.Life();
    entry.parent = object.parent();
    entry.components = object.components().size();
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component)) {
            entry.shapes.push_back({renderer, renderer->shape, SurfaceOf(object, *renderer)});
        }
        if (const auto* effect = dynamic_cast<const ParticleSystem*>(component))
            entry.effects.push_back(effect);
        Take(component, entry.rect);
        Take(component, entry.image);
        Take(component, entry.text);
        Take(component, entry.button);
        Take(component, entry.ownAnimator);
        Take(component, entry.ownJoint);
        Take(component, entry.ownCrowd);
    }
}

// Walks from the object itself upwards, so the nearest Animator and crowd look win, while joints
// are gathered from the whole chain, nearest first.
void SceneIndex::ReadAbove(Entry& entry) const {
    entry.animator = nullptr;
    entry.crowd = nullptr;
    entry.animatorAbove = false;
    entry.joints.clear();
    for (const GameObject* at = entry.object; at != nullptr; at = at->parent()) {
        Entry read;
        const Entry* own = Find(at);
        // An ancestor outside the list is read into a temporary; what is kept from it are pointers
        // to its components, not to the temporary.
        if (own == nullptr) {
            ReadOwn(*at, read);
            own = &read;
        }
        if (own->ownJoint != nullptr) entry.joints.push_back(own->ownJoint);
        if (entry.crowd == nullptr) entry.crowd = own->ownCrowd;
        if (own->ownAnimator == nullptr) continue;
        if (entry.animator == nullptr) {
            entry.animator = own->ownAnimator;
        } else {
            // A second Animator further up sets just this flag; the nearer one stays in use.
            entry.animatorAbove = true;
        }
    }
    // Names above may have changed with the parents: read again.
    entry.names.reset();
    entry.namesRead.clear();
    if (!entry.shapes.empty() && entry.animator != nullptr && entry.crowd == nullptr)
        ReadNames(entry);
}

const SceneIndex::Entry* SceneIndex::Find(const GameObject* object) const {
    const auto order = static_cast<std::size_t>(object->sceneOrder());
    // The place alone proves nothing, as another object may stand there, so the address has to
    // match too.
    if (order < entries_.size() && entries_[order].object == object) return &entries_[order];
    return nullptr;
}
