#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/view/MeshShape.h"
#include "render/FigureLook.h"
#include "render/LocalPose.h"
#include "render/ShapeInstance.h"

class Animator;
class Button;
class CharacterFigure;
class Engine;
class FixedJoint;
class GameObject;
class Image;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Text;

// What the renderer reads of each scene object that stays as it is while the object lives: its
// components by type, what hangs above it, what its names and tag make of it. Found once per
// object instead of by a type search every frame. Once the engine's layout has changed, every
// object is checked against its entry (the same object alive, the same parent and number of
// components), so one that is new, freed and its address taken by another, given a component or
// moved is read again; while the layout stays, so do the entries.
class SceneIndex {
  public:
    struct Shape {
        const MeshRenderer* renderer = nullptr;
        // The surface look of the renderer's shape as it was when last read.
        MeshShape shape = MeshShape::Box;
        SurfaceLook surface = SurfaceLook::Plain;
    };

    struct Entry {
        const GameObject* object = nullptr;
        std::weak_ptr<const void> life;
        const GameObject* parent = nullptr;
        std::size_t components = 0;
        // Its own components, in the order they were added.
        std::vector<Shape> shapes;
        std::vector<const ParticleSystem*> effects;
        const RectTransform* rect = nullptr;
        const Image* image = nullptr;
        const Text* text = nullptr;
        const Button* button = nullptr;
        // The nearest on the object or above it.
        const Animator* animator = nullptr;
        const CharacterFigure* crowd = nullptr;
        // An Animator above the object that holds `animator`.
        bool animatorAbove = false;
        // The first joint of the object and of each one above it, nearest first.
        std::vector<const FixedJoint*> joints;
        // Read for objects that draw a shape and have an Animator, but no crowd look.
        std::optional<FigureNames> names;

      private:
        friend class SceneIndex;
        const Animator* ownAnimator = nullptr;
        const CharacterFigure* ownCrowd = nullptr;
        const FixedJoint* ownJoint = nullptr;
        // The names of the object and of everything above it when `names` was read.
        std::vector<std::string> namesRead;
    };

    // Once a frame, before anything is looked up.
    void Sync(const Engine& engine);

    // In scene order.
    const std::vector<Entry>& entries() const { return entries_; }
    // Where in entries() the ones with a shape or an effect are, in scene order: most of a scene
    // is neither (UI, triggers, empty parents), and a frame's walks need not touch those.
    const std::vector<std::uint32_t>& drawn() const { return drawn_; }
    // A new number whenever the entries are read again or a shape's primitive changes, never one
    // another index has had: while it stays, so do entries(), drawn() and every entry's shapes.
    std::uint64_t makeUp() const { return makeUp_; }
    // An object of the scene, as of the last Sync.
    const Entry& Of(const GameObject& object) const;
    // The object's world matrix as its transform works it out, once a frame for each object of
    // the scene however many of its children ask, and kept from the last frame while neither it
    // nor anything above it has moved.
    glm::mat4 World(const GameObject& object) const;
    // World without the copy, and a number for the matrix: while it stays the same, so does the
    // matrix (an object outside the scene's list gets a new number each time it is asked).
    const glm::mat4& World(const GameObject& object, std::uint64_t& version) const;

  private:
    bool Current(const Engine& engine) const;
    void Rebuild(const Engine& engine);
    static void ReadOwn(const GameObject& object, Entry& entry);
    void ReadAbove(Entry& entry) const;
    // Whether the object and everything above it are the ones the entry was read from, hanging
    // where they did, with the components they had.
    bool ChainUnchanged(const Entry& entry) const;
    static bool SameNames(const Entry& entry);
    static void ReadNames(Entry& entry);
    const Entry* Find(const GameObject* object) const;

    std::vector<Entry> entries_;
    // By scene order, during a rebuild: 1 for an entry taken over from the last one with its
    // object under the parent it was read under.
    std::vector<std::uint8_t> unchanged_;
    std::vector<std::uint32_t> drawn_;
    // Every shape of the scene in one list, with the primitive it was last read with: a frame
    // finds the few a script changed without walking the entries.
    struct Watched {
        const MeshRenderer* renderer;
        MeshShape shape;
        std::uint32_t entry;
        std::uint32_t index;
    };
    std::vector<Watched> watched_;
    // Where an object stood when its world matrix was last worked out, and the matrix of that
    // place in its parent's frame: a child carried by its parent needs only the product.
    struct Placed {
        LocalPose pose;
        glm::mat4 local{1.0f};
        glm::mat4 world{1.0f};
        // The frame it was last asked for.
        std::uint64_t frame = 0;
        // Which working out of the world matrix this is, and of the parent's it was made from;
        // none is 0.
        std::uint64_t version = 0;
        std::uint64_t parentVersion = 0;
    };

    // By scene order.
    mutable std::vector<Placed> placed_;
    mutable std::uint64_t versions_ = 0;
    // The world matrix of the last object asked for outside the scene's list.
    mutable glm::mat4 loose_{1.0f};
    std::uint64_t frame_ = 0;
    std::uint64_t makeUp_ = 0;
    // The engine's layout the entries were last checked against; none is 0.
    std::uint64_t layout_ = 0;
};
