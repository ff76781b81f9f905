/*
 * Turns the indexed scene into a frame's draw lists. Collect first brings the ground up to date
 * and gathers visible floors and effects, then walks the shape table: a capsule on an animated
 * object becomes a figure, the rest go through AddShape, which reuses what kept_ holds for a slot
 * while nothing changed. Shadows, particles and the sea follow, and the lists are sorted by
 * distance last. Begin and SortByDistance belong together: the order one frame ends with is where
 * the next frame's instances are put.
 */
#include "render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/FixedJoint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/Fnv1a.h"
#include "platform/view/Animator.h"
#include "platform/view/CharacterFigure.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "render/FigureBuilder.h"
#include "render/FigureLook.h"
#include "render/Palette.h"
#include "render/SameBits.h"
#include "render/TrackDrawer.h"

namespace {

// Shadows fade out with height and are not cast by what is too big to be a thing on the ground.
constexpr float kShadowReach = 6.0f;
// Compared with a radius, so a shape more than 8 wide or deep casts no shadow.
constexpr float kShadowLargest = 4.0f;
constexpr float kSeaBelowTrack = 4.0f;
// Higher than this above the ground, a character under another one's object rides on it.
constexpr float kRidingHeight = 0.5f;

// A rider told so by its Animator or held by a connected joint, whatever the ground.
bool Held(const SceneIndex::Entry& entry) {
    const Animator* animator = entry.animator;
    if (animator != nullptr && animator->GetBool("Cargada")) return true;
    for (const FixedJoint* joint : entry.joints) {
        if (joint->enabled() && joint->connectedBody.get() != nullptr) return true;
    }
    return false;
}

// The other rider: one hanging from another character's object high above the ground (a partner
// placed on a rival's back).
bool HangsHigh(const SceneIndex::Entry& entry, float aboveGround) {
    return entry.animator != nullptr && aboveGround >= kRidingHeight && entry.animatorAbove;
}

glm::vec4 SurfaceColor(SurfaceLook surface, const Color& color) {
    // A surface left white counts as having no colour of its own and takes the palette's; (1, 1,
    // 0.9) is kept as it is. Alpha plays no part in the test.
    const bool plainWhite = color.r > 0.99f && color.g > 0.99f && color.b > 0.99f;
    if (!plainWhite) return color;
    return surface == SurfaceLook::Water ? palette::kWater : palette::kMud;
}

ShapeInstance BlobShadow(const glm::vec3& foot, float radius, float strength) {
    ShapeInstance shadow;
    shadow.model[3] = glm::vec4(foot + glm::vec3(0.0f, 0.03f, 0.0f), 1.0f);
    // The disc has radius 0.5, so a size of 2.2 times the radius makes the shadow a tenth wider
    // than asked. The 0.03 above keeps it clear of the ground.
    shadow.size = glm::vec4(radius * 2.2f, 1.0f, radius * 2.2f, 0.0f);
    shadow.color = palette::kShadow;
    shadow.color.a *= strength;
    return shadow;
}

// Squared distances order the instances as the distances do and need no root.
float DistanceKey(const ShapeInstance& instance, const glm::vec3& eye, bool farFirst) {
    const glm::vec3 d = glm::vec3(instance.model[3]) - eye;
    const float key = glm::dot(d, d);
    // Negated for far first, so every sort here can go upwards: a distance of 3 gives the key 9 or
    // -9.
    return farFirst ? -key : key;
}

// A limp body keeps its place and heading but not the tumbling of its physics body, so that it
// lands on its back instead of on its head.
glm::mat4 Upright(const glm::mat4& world) {
    const glm::vec3 forward = -glm::vec3(world[2]);
    // A body whose forward points straight up or down has no heading there; its up axis then lies
    // level and gives the heading instead. A forward of (0, 0, -1) is a yaw of 0.
    const float yaw = glm::length(glm::vec2(forward.x, forward.z)) > 1e-4f
                          ? std::atan2(-forward.x, -forward.z)
                          : std::atan2(glm::vec3(world[1]).x, glm::vec3(world[1]).z);
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(world[3]));
    // One scale for all three axes, taken from the length of the X axis.
    return glm::rotate(place, yaw, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(glm::length(glm::vec3(world[0]))));
}

}  // namespace

void SceneCollector::Collect(const Engine& engine, const SceneIndex& index,
                             const TrackDrawer& tracks, const glm::vec3& eye, float dt,
                             FrameDraw& out) {
    // A frame drawn into another one's lists skips one, so that nothing counts as still there.
    frame_ += &out == drawnInto_ ? 1 : 2;
    // Reuse asks whether something was placed in frame_ - 1. A shape placed in frame 10 is reused
    // in 11, but a jump to 12 fails the test and it is made anew.
    drawnInto_ = &out;
    // The shadow list is not cleared: shadows_ is the place to write next, entries that did not
    // change stay where they are, and the resize after the loop cuts off what is left of a fuller
    // frame.
    shadows_ = 0;
    out.figures.Begin();
    out.backdrop.clear();
    out.particles.clear();
    // The numbers of orders_ are 0 for opaque, 1 for surfaces and 2 for see-through; AddShape
    // hands the same ones to Put.
    Begin(out.opaque, orders_[0]);
    Begin(out.surfaces, orders_[1]);
    Begin(out.transparent, orders_[2]);
    // Track samples are put into the ground again only when the tracks were rebuilt.
    if (tracks.generation() != tracksSeen_) {
        ground_.ClearTracks();
        for (const TrackDrawer::Built& track : tracks.built())
            ground_.AddTrack(track.samples, track.width);
        tracksSeen_ = tracks.generation();
    }
    ground_.BeginFrame();
    // Has to come before the rows: figures and shapes ask for the ground below them, and a floor
    // may stand later in the table than what rests on it.
    Gather(index);
    sight_.Aim(engine);
    windUp_.Aim(engine, Time::time);
    for (const ShapeTable::Row& row : table_.rows()) {
        if (!table_.Shown(row.node)) continue;
        const MeshRenderer& renderer = *row.shape->renderer;
        if (!renderer.enabled()) continue;
        if (renderer.shape == MeshShape::Capsule && row.entry->animator != nullptr) {
            AddFigure(index, {row.entry, &renderer, row.shape->surface, row.slot}, dt, out);
        } else {
            AddShape(index, row, table_.Moved(row.node), out);
        }
    }
    out.shadows.resize(shadows_);
    for (const auto& [effect, seed] : effects_) {
        const glm::mat4 world =
            glm::scale(effect->gameObject().transform.WorldMatrix(), glm::vec3(effect->size));
        ParticleBuilder::Emit(effect->preset, world, effect->playTime(), seed, out.particles);
    }
    AddSea(tracks, eye, out);
    // Opaque shapes go near to far, so the depth test can reject what they hide; blended ones go
    // far to near, so that each covers what lies behind it.
    SortByDistance(out.opaque, orders_[0], eye, false);
    SortByDistance(out.surfaces, orders_[1], eye, true);
    SortByDistance(out.transparent, orders_[2], eye, true);
    out.figures.End();
    figures_.Sweep();
}

void SceneCollector::Gather(const SceneIndex& index) {
    // AddShape reaches into kept_ by slot and holds a reference while it works, so the growing is
    // done here, before the rows are walked.
    if (table_.Sync(index) && kept_.size() < table_.slots()) kept_.resize(table_.slots());
    table_.Walk();
    for (const std::uint32_t at : table_.floors()) {
        const ShapeTable::Row& row = table_.rows()[at];
        const MeshRenderer& renderer = *row.shape->renderer;
        if (renderer.enabled() && renderer.shape == MeshShape::Plane && table_.Shown(row.node)) {
            ground_.AddFloor(index.World(*row.entry->object), {renderer.size.x, renderer.size.z});
        }
    }
    // Taken once the floors are in. A kept shadow stays good only while this number is the one it
    // was made with.
    groundSeen_ = ground_.Generation();
    effects_.clear();
    for (const ShapeTable::Effects& effects : table_.effects()) {
        if (!table_.Shown(effects.node)) continue;
        const GameObject& object = *effects.entry->object;
        for (const ParticleSystem* effect : effects.entry->effects) {
            if (effect->isActiveAndEnabled() && effect->isPlaying()) {
                const auto seed = static_cast<std::uint32_t>(Fnv1a(object.name));
                // The order in the table sets apart objects of the same name, and the seed does
                // not depend on time, so an effect keeps its pattern from frame to frame. Effects
                // on one object share a seed.
                effects_.emplace_back(effect, seed ^ (effects.order * 7919u));
            }
        }
    }
}

void SceneCollector::AddFigure(const SceneIndex& index, const Item& item, float dt,
                               FrameDraw& out) {
    const GameObject& object = *item.entry->object;
    const Animator* animator = item.entry->animator;
    const CharacterFigure* crowd = item.entry->crowd;
    glm::mat4 world = index.World(object);
    // Asked only when something needs it: a rider sitting up on a back neither lies down nor
    // casts a shadow.
    std::optional<float> ground;
    // Kept apart from `ground`, which is also empty when it was asked for and nothing lies below.
    bool asked = false;
    const auto askGround = [&](const glm::mat4& at) {
        // Starts a little above the feet, so that a figure standing exactly on the ground or sunk
        // slightly into it still finds it.
        ground = ground_.Below(glm::vec3(at[3]) + glm::vec3(0.0f, 0.05f, 0.0f), item.slot);
        asked = true;
    };
    bool carried = Held(*item.entry);
    if (!carried) {
        askGround(world);
        const float height = glm::vec3(world[3]).y - ground.value_or(glm::vec3(world[3]).y);
        // Without ground the height counts as 0, which is under kRidingHeight, so such a figure is
        // not taken for a rider.
        carried = HangsHigh(*item.entry, ground ? height : 0.0f);
    }
    MotionChoice choice =
        FigureMotions::Choose(animator, carried, crowd != nullptr && crowd->walking());
    const bool limp = choice.motion == Motion::Limp;
    const bool rider = carried || limp;
    if (limp) {
        world = Upright(world);
        // A held body comes here without having asked, and the test for sprawling below needs the
        // ground.
        askGround(world);
    }
    glm::vec3 size = item.renderer->size;
    // Brings a rider's seated height up to that of the whole figure, which the parts are made for.
    if (rider) size.y /= FigureBuilder::kSeatedShare;
    const glm::vec3 origin(world[3]);
    // Limp turns to sprawled near the ground: a body 1.8 high does so once its origin is less than
    // 1.08 above it.
    if (limp && ground && origin.y - *ground < size.y * 0.6f) choice.motion = Motion::Sprawled;
    FigureAnimator::Figure& figure = figures_.Advance(object, choice, Time::time, dt);
    const FigurePose& pose = figure.pose;
    // Whether the pose needs the ground is known only after Advance, hence this late question.
    if (!asked && pose.toGround != 0.0f) askGround(world);
    const float aboveGround = ground ? origin.y - *ground : 0.0f;
    const FigureAnchor anchor = rider ? FigureAnchor::Hips : FigureAnchor::Feet;
    const FigureLook look = crowd != nullptr ? FigureLook::Worn(*crowd)
                                             : item.entry->names->Dress(*item.renderer, carried);
    // The line of sight is tested against the figure's middle. A place at the feet is raised by
    // half the height; one at the hips is taken as the middle already.
    const float lift = anchor == FigureAnchor::Feet ? 0.5f * size.y : 0.0f;
    const float opacity =
        sight_.IsTarget(object)
            ? 1.0f
            : sight_.Opacity(glm::translate(world, glm::vec3(0.0f, lift, 0.0f)), size);
    // The parts are dressed again only when those kept do not fit this size, anchor and look.
    if (!figure.parts.Fit(size, anchor, look))
        FigureBuilder::Dress(size, anchor, look, figure.parts);
    if (opacity < 1.0f) {
        ghost_.Clear();
        // A faded figure is placed on the CPU, since its parts need their alpha lowered and have
        // to be sorted among the see-through shapes.
        FigureBuilder::Place(world, pose, aboveGround, figure.parts, ghost_);
        for (int shape = 0; shape < kShapeCount; ++shape) {
            for (ShapeInstance part : ghost_.byShape[static_cast<std::size_t>(shape)]) {
                part.color.a *= opacity;
                out.transparent.Add(static_cast<MeshShape>(shape), part);
            }
        }
    } else if (!FigureBuilder::Rig(world, pose, aboveGround, figure.parts, out.figures)) {
        // Rig did not take the figure, so its parts go into the opaque list as ordinary shapes.
        FigureBuilder::Place(world, pose, aboveGround, figure.parts, out.opaque);
    }
    // A rider's shadow is the carrier's.
    const bool lying = pose.toGround > 0.5f;
    if (!ground || (carried && !lying)) return;
    // A body 1.8 high casts a shadow of radius 0.72 lying down and 0.43 standing.
    AddShadow({origin.x, *ground, origin.z}, size.y * (lying || limp ? 0.4f : 0.24f), 1.0f, out);
}

void SceneCollector::AddShape(const SceneIndex& index, const ShapeTable::Row& row, bool moved,
                              FrameDraw& out) {
    const MeshRenderer& renderer = *row.shape->renderer;
    const SurfaceLook surface = row.shape->surface;
    Kept& kept = kept_[row.slot];
    // Most shapes of a race stand still: their instance is the one made when they last moved.
    bool same = !moved && kept.placed + 1 == frame_ && kept.shape == renderer.shape &&
                kept.surface == surface && SameBits(kept.size, renderer.size) &&
                SameBits(kept.color, glm::vec4(renderer.color));
    // While nothing winds up, an unchanged shape needs no look-up at all; otherwise Renew asks for
    // this very object.
    if (same && !windUp_.any()) {
        kept.placed = frame_;
    } else {
        same = Renew(index, row, same, kept);
    }
    // Water and mud neither fade before the eye nor cast a shadow.
    if (surface != SurfaceLook::Plain) {
        Put(out.surfaces, 1, renderer.shape, same, kept);
        return;
    }
    const bool seeThrough = kept.instance.color.a < 0.999f;
    // Planes too are left out of fading and shadows; they are what shadows fall on.
    if (renderer.shape == MeshShape::Plane) {
        Put(seeThrough ? out.transparent : out.opaque, seeThrough ? 2 : 0, renderer.shape, same,
            kept);
        return;
    }
    const float opacity = sight_.Opacity(kept.instance.model, renderer.size, kept.reach);
    if (opacity < 1.0f && !sight_.IsTarget(*row.entry->object)) {
        // A copy, so that the kept instance holds its full alpha for when the shape no longer
        // stands in the way.
        ShapeInstance faded = kept.instance;
        faded.color.a *= opacity;
        (faded.color.a < 0.999f ? out.transparent : out.opaque).Add(renderer.shape, faded);
        // The list now holds the faded copy and not the kept instance, so the mark of an earlier
        // Put must not count next frame.
        kept.addedIn = 0;
    } else {
        Put(seeThrough ? out.transparent : out.opaque, seeThrough ? 2 : 0, renderer.shape, same,
            kept);
    }
    // What the shadow is made of stays when a shape only turns about its centre (a blade).
    bool known = kept.ground == groundSeen_;
    // Spread stands first on purpose: it stores the new centre and extent as it compares them, and
    // && would skip it if `known` were already false.
    if (!same) known = Spread(row, kept) && known;
    if (!known) {
        kept.shadowed = Shadow(kept.centre, kept.extent, row.slot, kept.shadow);
        kept.ground = groundSeen_;
    }
    if (!kept.shadowed) return;
    // A shadow still known, written last frame at the very place now due, is still in the list and
    // is merely counted. If an earlier shape gained or lost its shadow, the places shift and it is
    // written again.
    if (!known || kept.shadowIn + 1 != frame_ || kept.shadowAt != shadows_) {
        kept.shadowAt = static_cast<std::uint32_t>(shadows_);
        PutShadow(kept.shadow, out);
    } else {
        ++shadows_;
    }
    kept.shadowIn = frame_;
}

bool SceneCollector::Renew(const SceneIndex& index, const ShapeTable::Row& row, bool same,
                           Kept& kept) {
    // A picture leaning back before its stroke is placed anew each frame.
    const std::optional<glm::mat4> wound = windUp_.Of(*row.entry->object);
    same = same && !wound;
    if (!same) Place(index, row, wound, kept);
    // A shape that winds up is marked as not placed, so the next frame makes it anew, also when
    // the movement has just ended.
    kept.placed = wound ? 0 : frame_;
    return same;
}

bool SceneCollector::Spread(const ShapeTable::Row& row, Kept& kept) const {
    const glm::vec3 centre(kept.instance.model[3]);
    // A mirrored object has a negative scale, and the radius needs a positive extent.
    const glm::vec3 extent = glm::abs(row.shape->renderer->size * table_.Lossy(row.node));
    const bool same = SameBits(centre, kept.centre) && SameBits(extent, kept.extent);
    kept.centre = centre;
    kept.extent = extent;
    return same;
}

void SceneCollector::Place(const SceneIndex& index, const ShapeTable::Row& row,
                           const std::optional<glm::mat4>& wound, Kept& kept) {
    const MeshRenderer& renderer = *row.shape->renderer;
    const SurfaceLook surface = row.shape->surface;
    const glm::mat4 world = index.World(*row.entry->object);
    // The lean is applied in the world, after the object's own placing. The fourth part of the
    // size carries the surface's kind to the shader.
    kept.instance = {wound ? *wound * world : world,
                     glm::vec4(renderer.size, static_cast<float>(surface)),
                     surface == SurfaceLook::Plain ? glm::vec4(renderer.color)
                                                   : SurfaceColor(surface, renderer.color)};
    kept.shape = renderer.shape;
    kept.surface = surface;
    kept.size = renderer.size;
    // The renderer's colour, not the instance's, which SurfaceColor may have replaced: AddShape
    // compares it with the renderer's next frame.
    kept.color = renderer.color;
    kept.reach = SightLine::Reach(kept.instance.model, renderer.size);
}

// Into `shadow`, if a shape of that centre and extent in the world casts one on the ground.
bool SceneCollector::Shadow(const glm::vec3& centre, const glm::vec3& extent, std::uint32_t slot,
                            ShapeInstance& shadow) {
    const float radius = 0.5f * std::max(extent.x, extent.z);
    if (radius > kShadowLargest || radius <= 0.0f) return false;
    const std::optional<float> ground = ground_.Below(centre, slot);
    if (!ground) return false;
    const float above = centre.y - extent.y * 0.5f - *ground;
    // The lower bound amounts to the centre lying below the ground. A shape sunk less than that
    // still casts a shadow.
    if (above < -extent.y * 0.5f || above > kShadowReach) return false;
    const float rise = std::max(above, 0.0f);
    // Higher means wider and fainter: 3 above the ground the radius grows by 24 percent and the
    // strength falls to a half. At 6 nothing is left of it.
    shadow = BlobShadow({centre.x, *ground, centre.z}, radius * (1.0f + 0.08f * rise),
                        1.0f - rise / kShadowReach);
    return true;
}

void SceneCollector::AddShadow(const glm::vec3& foot, float radius, float strength,
                               FrameDraw& out) {
    PutShadow(BlobShadow(foot, radius, strength), out);
}

void SceneCollector::PutShadow(const ShapeInstance& shadow, FrameDraw& out) {
    // Overwrites last frame's entries from the front and appends once they run out.
    if (shadows_ < out.shadows.size()) {
        out.shadows[shadows_] = shadow;
    } else {
        out.shadows.push_back(shadow);
    }
    ++shadows_;
}

// Far below the tracks a sea fills the view where the level has no ground of its own.
void SceneCollector::AddSea(const TrackDrawer& tracks, const glm::vec3& eye, FrameDraw& out) const {
    if (tracks.built().empty()) return;
    float lowest = 1e9f;
    for (const TrackDrawer::Built& track : tracks.built()) {
        for (const glm::vec3& point : track.points)
            lowest = std::min(lowest, point.y);
    }
    ShapeInstance sea;
    // The sea moves along with the eye, so its edge stays 1500 away on each side. With the lowest
    // track point at -2 it lies at -6.
    sea.model[3] = glm::vec4(eye.x, lowest - kSeaBelowTrack, eye.z, 1.0f);
    sea.size = glm::vec4(3000.0f, 1.0f, 3000.0f, static_cast<float>(SurfaceLook::Water));
    sea.color = palette::kSea;
    out.backdrop.push_back(sea);
}

void SceneCollector::Begin(ShapeLists& lists, const Orders& last) {
    for (std::size_t shape = 0; shape < lists.byShape.size(); ++shape) {
        const Sorting& sorting = last[shape];
        std::vector<ShapeInstance>& list = lists.byShape[shape];
        // Last frame's list is kept only if it matches its stored order in length; otherwise this
        // frame fills an empty one. Places tell where in the sorted list the n-th instance added
        // belongs: {2, 0, 1} puts the first one at index 2.
        const bool kept = !list.empty() && list.size() == sorting.order.size() &&
                          sorting.places.size() == list.size();
        if (!kept) list.clear();
        lists.places[shape] = {kept ? sorting.places.data() : nullptr,
                               kept ? static_cast<std::uint32_t>(sorting.places.size()) : 0u, 0u};
    }
}

// From one frame to the next the scene moves little, so each list starts from the order its
// instances took last time and an insertion sort has next to nothing to move.
void SceneCollector::SortByDistance(ShapeLists& lists, Orders& last, const glm::vec3& eye,
                                    bool farFirst) {
    for (std::size_t shape = 0; shape < lists.byShape.size(); ++shape) {
        std::vector<ShapeInstance>& list = lists.byShape[shape];
        Sorting& sorting = last[shape];
        std::vector<std::uint32_t>& order = sorting.order;
        const bool placed = lists.places[shape].at != nullptr;
        // A list kept from last frame still has its old length, so the number added this frame is
        // what counts.
        const std::uint32_t count =
            placed ? lists.places[shape].added : static_cast<std::uint32_t>(list.size());
        lists.places[shape] = {};
        if (count == 0) {
            list.clear();
            order.clear();
            sorting.places.clear();
            continue;
        }
        // Added straight into last frame's order, each one in its place: keyed where it stands.
        if (placed && count == order.size()) {
            // The keys are scratch space shared by all lists; it grows and is not cut back.
            if (keys_.size() < count) keys_.resize(count);
            keys_[0] = DistanceKey(list[0], eye, farFirst);
            bool sorted = true;
            for (std::uint32_t i = 1; i < count; ++i) {
                keys_[i] = DistanceKey(list[i], eye, farFirst);
                sorted = sorted && !(keys_[i] < keys_[i - 1]);
            }
            // In the same order as the frame before, in the same places.
            if (sorted) continue;
            if (!SortInPlace(list, order)) {
                // What the insertion sort left, in the order of adding, sorted whole.
                std::vector<ShapeInstance>& added = sorting.added;
                added.resize(count);
                ranked_.resize(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    // order[i] is the turn at which the instance at i was added, so this undoes
                    // the sorting and takes the keys along.
                    added[order[i]] = list[i];
                    ranked_[order[i]] = keys_[i];
                }
                std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
                    return ranked_[a] < ranked_[b];
                });
                for (std::uint32_t i = 0; i < count; ++i)
                    list[i] = added[order[i]];
            }
        } else {
            if (placed) {
                // More or fewer than last frame: the ones added into places go back into the
                // order of adding, as a list filled in order would have them.
                std::vector<ShapeInstance>& added = sorting.added;
                const std::vector<std::uint32_t>& places = sorting.places;
                const auto kept = static_cast<std::uint32_t>(places.size());
                // With places {2, 0, 1} and four added, the instances come from 2, 0, 1 and then
                // 3, the last having been appended. With two added they come from 2 and 0, so the
                // list may not be shortened before this.
                added.resize(count);
                for (std::uint32_t i = 0; i < count; ++i)
                    added[i] = list[i < kept ? places[i] : i];
                list.swap(added);
            }
            SortAdded(list, sorting, eye, farFirst);
        }
        // The inverse of the order, ready for the next Begin: order {1, 2, 0} gives places {2, 0,
        // 1}.
        sorting.places.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            sorting.places[order[i]] = i;
    }
}

bool SceneCollector::SortInPlace(std::vector<ShapeInstance>& list,
                                 std::vector<std::uint32_t>& order) {
    const auto count = static_cast<std::uint32_t>(list.size());
    std::size_t moves = 0;
    // Gives up after about four moves per instance, 400 for a list of 100. Keys, instances and
    // order are shifted together and an insertion begun is finished, so the caller can go on from
    // a half-sorted list.
    for (std::uint32_t i = 1; i < count && moves <= 4 * count; ++i) {
        const float key = keys_[i];
        if (!(key < keys_[i - 1])) continue;
        const ShapeInstance instance = list[i];
        const std::uint32_t at = order[i];
        std::uint32_t j = i;
        // Strictly less, so instances at equal distance keep their order and do not swap places
        // from frame to frame.
        for (; j > 0 && key < keys_[j - 1]; --j, ++moves) {
            keys_[j] = keys_[j - 1];
            list[j] = list[j - 1];
            order[j] = order[j - 1];
        }
        keys_[j] = key;
        list[j] = instance;
        order[j] = at;
    }
    return moves <= 4 * count;
}

void SceneCollector::SortAdded(std::vector<ShapeInstance>& list, Sorting& sorting,
                               const glm::vec3& eye, bool farFirst) {
    std::vector<std::uint32_t>& order = sorting.order;
    const auto count = static_cast<std::uint32_t>(list.size());
    if (keys_.size() < count) keys_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        keys_[i] = DistanceKey(list[i], eye, farFirst);
    // Last frame's order is a good start while the count is the same; with another count it would
    // name wrong or absent instances, so it begins again from 0, 1, 2.
    if (order.size() != count) {
        order.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            order[i] = i;
    }
    if (count < 2) return;
    // A list whose make-up changed could cost an insertion sort the square of its length.
    std::size_t moves = 0;
    for (std::uint32_t i = 1; i < count && moves <= 4 * count; ++i) {
        const std::uint32_t at = order[i];
        const float key = keys_[at];
        std::uint32_t j = i;
        for (; j > 0 && key < keys_[order[j - 1]]; --j, ++moves)
            order[j] = order[j - 1];
        order[j] = at;
    }
    if (moves > 4 * count) {
        std::sort(order.begin(), order.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return keys_[a] < keys_[b]; });
    }
    // Filled and then swapped with the list, so the two vectors trade their memory and a steady
    // scene allocates nothing new.
    std::vector<ShapeInstance>& sorted = sorting.added;
    sorted.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        sorted[i] = list[order[i]];
    list.swap(sorted);
}
