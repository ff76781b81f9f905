#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "render/FigureAnimator.h"
#include "render/FigureDraw.h"
#include "render/GroundProbe.h"
#include "render/ParticleBuilder.h"
#include "render/SceneIndex.h"
#include "render/ShapeInstance.h"
#include "render/ShapeTable.h"
#include "render/SightLine.h"
#include "render/WindUp.h"

class Engine;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class TrackDrawer;

// Everything of the scene one frame draws, grouped the way it is drawn.
struct FrameDraw {
    // Front to back within each shape, so that hidden surfaces cost little to fill.
    ShapeLists opaque;
    // Characters in full view, in the order they come: posed when drawn.
    FigureDraw figures;
    // Water and mud, back to front: blended over what lies under them.
    ShapeLists surfaces;
    // The sea far below, drawn after everything that may cover it.
    std::vector<ShapeInstance> backdrop;
    // Back to front within each shape.
    ShapeLists transparent;
    std::vector<ShapeInstance> shadows;
    std::vector<Billboard> particles;
};

// Reads the scene (never writes it) and turns it into instances.
//
// Characters: a MeshRenderer of shape "capsule" with an Animator on its object or on a parent is
// drawn as a person filling that capsule (feet at its bottom, facing the object's forward) and
// posed from the Animator's parameters ("Correr", "CaerHaciaDelante", "CaerseDeEspaldas",
// "Bailar", "Slide", "Caer", "Sentarse", "Rodar", int "pose" 1..12). A switched-off Animator
// leaves it limp, following its own transform. A character rides on someone's back when its
// Animator has the bool "Cargada" set or a FixedJoint on it or above it is connected; the int
// "carga" picks how: 0 piggyback, 1 on the shoulders, 2 across them. Its colours come from a
// crowd look when there is one, otherwise from the MeshRenderer colour (see FigureLook).
//
// Every other enabled MeshRenderer on an active object draws its primitive; water and mud are
// told by SurfaceOf. Figures and small objects cast a soft blob shadow on the ground below.
// Whatever stands between the eye and the one the live camera looks at, or against the lens,
// is drawn see-through (see SightLine). A hammer or block about to strike first leans back
// (see WindUp).
class SceneCollector {
  public:
    void Collect(const Engine& engine, const SceneIndex& index, const TrackDrawer& tracks,
                 const glm::vec3& eye, float dt, FrameDraw& out);

    const FigureAnimator& figures() const { return figures_; }

  private:
    struct Item {
        const SceneIndex::Entry* entry;
        const MeshRenderer* renderer;
        SurfaceLook surface;
        // The shape's place among all the index's shapes, for what is kept of it.
        std::uint32_t slot;
    };

    // What a shape made when it was last drawn, kept for the next frame while nothing it came
    // from has changed (it and everything above it stood where they stood, its renderer's shape,
    // size, colour and surface stayed): the instance they made (before any fading) and where it
    // went; for its shadow its centre and extent in the world, the ground it was found on and
    // where it went.
    struct Kept {
        // The frame the instance was made for or kept in; none (0) after a wind-up.
        std::uint64_t placed = 0;
        glm::vec3 size{0.0f};
        glm::vec4 color{0.0f};
        MeshShape shape = MeshShape::Box;
        SurfaceLook surface = SurfaceLook::Plain;
        ShapeInstance instance;
        float reach = 0.0f;
        // The frame the instance went, unfaded, into a list, which of the frame's lists and
        // the how-manieth of its shape added to it.
        std::uint64_t addedIn = 0;
        std::uint8_t group = 0;
        std::uint32_t added = 0;
        glm::vec3 centre{0.0f};
        glm::vec3 extent{0.0f};
        // Which ground the shadow was found on; none is 0.
        std::uint64_t ground = 0;
        bool shadowed = false;
        ShapeInstance shadow;
        // The frame the shadow went into the shadows at `shadowAt`.
        std::uint64_t shadowIn = 0;
        std::uint32_t shadowAt = 0;
    };

    // The floors first, so that they are known before anything casts a shadow on them.
    void Gather(const SceneIndex& index);
    void AddFigure(const SceneIndex& index, const Item& item, float dt, FrameDraw& out);
    // `moved`: whether the shape or anything above it moved since the frame before.
    void AddShape(const SceneIndex& index, const ShapeTable::Row& row, bool moved, FrameDraw& out);
    // Works out the shape's instance and what it is made from into `kept`; `wound` goes in
    // front of its world matrix.
    static void Place(const SceneIndex& index, const ShapeTable::Row& row,
                      const std::optional<glm::mat4>& wound, Kept& kept);
    static constexpr std::uint32_t kNowhere = ~std::uint32_t{0};
    // Puts the kept instance into `lists` (the `group`-th of the frame's), or counts it as put
    // where it already stands when it is the one the frame before put there and `unchanged`.
    void Put(ShapeLists& lists, std::uint8_t group, MeshShape shape, bool unchanged, Kept& kept) {
        const bool there = unchanged && kept.addedIn + 1 == frame_ && kept.group == group;
        kept.added = lists.Put(shape, kept.instance, there ? kept.added : kNowhere);
        kept.addedIn = frame_;
        kept.group = group;
    }
    // Places the shape anew unless it is `same` and not winding up; true if it was not.
    bool Renew(const SceneIndex& index, const ShapeTable::Row& row, bool same, Kept& kept);
    // The shadow's centre and extent, as the instance now stands, into `kept`: true if they are
    // what they were.
    bool Spread(const ShapeTable::Row& row, Kept& kept) const;
    // `slot` is the shape's, the key of its memory in the ground probe.
    bool Shadow(const glm::vec3& centre, const glm::vec3& extent, std::uint32_t slot,
                ShapeInstance& shadow);
    // `strength` 0..1: fainter for what hangs higher above the ground.
    void AddShadow(const glm::vec3& foot, float radius, float strength, FrameDraw& out);
    // The shadows are written over the last frame's, in the order they come.
    void PutShadow(const ShapeInstance& shadow, FrameDraw& out);
    void AddSea(const TrackDrawer& tracks, const glm::vec3& eye, FrameDraw& out) const;
    // A list's last frame, by shape: which added instance (by the order of adding) stood at each
    // place once sorted and the place of each added one; and room for a list's instances in the
    // order of adding.
    struct Sorting {
        std::vector<std::uint32_t> order;
        std::vector<std::uint32_t> places;
        std::vector<ShapeInstance> added;
    };
    using Orders = std::array<Sorting, kShapeCount>;
    // A list whose instances are all still there takes this frame's into the places of the
    // last one's; any other starts empty.
    static void Begin(ShapeLists& lists, const Orders& last);
    void SortByDistance(ShapeLists& lists, Orders& last, const glm::vec3& eye, bool farFirst);
    // Sorts a list that is in its last frame's order by keys_ (its instances' in place), moving
    // an instance only when it passes another; false once it has moved too many.
    bool SortInPlace(std::vector<ShapeInstance>& list, std::vector<std::uint32_t>& order);
    // Sorts a list in the order of adding, starting from last frame's order, and leaves this
    // frame's in `sorting`.
    void SortAdded(std::vector<ShapeInstance>& list, Sorting& sorting, const glm::vec3& eye,
                   bool farFirst);

    FigureAnimator figures_;
    GroundProbe ground_;
    std::uint64_t tracksSeen_ = ~std::uint64_t{0};
    // Which ground this frame's is (the probe's generation).
    std::uint64_t groundSeen_ = 0;
    ShapeTable table_;
    // By the shape's slot.
    std::vector<Kept> kept_;
    // Counts the frames; what was put into a frame other than the one before (or into another
    // frame's lists) is never taken as still there.
    std::uint64_t frame_ = 1;
    const FrameDraw* drawnInto_ = nullptr;
    // Shadows put so far this frame.
    std::size_t shadows_ = 0;
    SightLine sight_;
    WindUp windUp_;
    // A figure in the way is built here first, then drawn see-through.
    ShapeLists ghost_;
    // Each playing effect with the seed its particles are drawn from.
    std::vector<std::pair<const ParticleSystem*, std::uint32_t>> effects_;
    // Opaque, surfaces, see-through.
    std::array<Orders, 3> orders_;
    std::vector<float> keys_;
    // Keys by the order of adding, for a list sorted whole.
    std::vector<float> ranked_;
};
