/*
 * Checks what gets drawn of a scene without opening a window: which motion, look and surface an
 * object is given, what the scene index remembers about it, and which lists the collector fills
 * for a frame. The small table tests at the top build a new game for each case and ask one
 * function for its choice. The later ones keep one index and one collector through many changes,
 * calling Sync before Collect, as the collector reads the scene through the index. Two of them
 * compare the outcome with that of a collector and index made on the spot, so anything wrongly
 * kept shows up as a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/FixedJoint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/view/Animator.h"
#include "platform/view/CameraSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ParticleSystem.h"
#include "render/FigureLook.h"
#include "render/FigureMotions.h"
#include "render/SceneCollector.h"
#include "render/SceneIndex.h"
#include "render/SurfaceKind.h"
#include "render/TrackDrawer.h"
#include "support/TestGame.h"

namespace {

// One row of animator state and the choice expected from it: the named bools are set to true, a
// pose above 0 is set as an integer, and `carried` goes straight to Choose. For a dance the
// variant is the pose number, or 1 when Bailar asks for it without a pose.
struct MotionCase {
    std::vector<std::string> bools;
    int pose;
    bool carried;
    Motion motion;
    int variant;
};

TEST(FigureMotions, TheMoreDramaticParameterWins) {
    // Rows with two parameters settle which one wins: Caer beats Slide, Slide beats Bailar, Bailar
    // beats Correr, and Rodar beats CaerHaciaDelante. The row with CaerseDeEspaldas is also
    // carried, so a fall must win over being carried too.
    const MotionCase cases[] = {
        {{}, 0, false, Motion::Stand, 0},
        {{"Correr"}, 0, false, Motion::Run, 0},
        {{"Correr", "CaerHaciaDelante"}, 0, false, Motion::FallForward, 0},
        {{"CaerseDeEspaldas"}, 0, true, Motion::FallBackward, 0},
        {{"Correr", "Bailar"}, 0, false, Motion::Dance, 1},
        {{"Correr"}, 7, false, Motion::Dance, 7},
        {{"Slide", "Bailar"}, 0, false, Motion::Slide, 0},
        {{"Slide", "Caer"}, 0, false, Motion::Flail, 0},
        {{"Sentarse"}, 0, false, Motion::Sit, 0},
        {{"Rodar", "CaerHaciaDelante"}, 0, false, Motion::Roll, 0},
        {{}, 0, true, Motion::Carried, 0},
        {{"Cargada"}, 0, false, Motion::Carried, 0},
        {{"Caminar"}, 0, false, Motion::Walk, 0},
    };
    for (const MotionCase& c : cases) {
        TestGame game;
        auto* animator = game.engine.CreateObject("figure")->AddComponent<Animator>();
        for (const std::string& name : c.bools)
            animator->SetBool(name, true);
        // A pose of 0 leaves the parameter unset, so those rows also cover an animator that has no
        // pose. Pose 7 has to win over Correr by itself, without Bailar.
        if (c.pose > 0) animator->SetInteger("pose", c.pose);
        const MotionChoice choice = FigureMotions::Choose(animator, c.carried, false);
        EXPECT_EQ(choice.motion, c.motion)
            << ::testing::PrintToString(c.bools) << " pose " << c.pose;
        EXPECT_EQ(choice.variant, c.variant) << ::testing::PrintToString(c.bools);
    }
}

TEST(FigureMotions, ASwitchedOffAnimatorLeavesTheBodyLimpAndCargaPicksTheRide) {
    TestGame game;
    auto* animator = game.engine.CreateObject("partner")->AddComponent<Animator>();
    animator->SetBool("Correr", true);
    animator->SetInteger("carga", 2);
    // Setting the bool and clearing it again must count as not running, or the next check would
    // mix the run with the ride.
    animator->SetBool("Correr", false);
    EXPECT_EQ(FigureMotions::Choose(animator, true, false), (MotionChoice{Motion::Carried, 2}));
    // `carried` is still true in the next call, so the switched-off animator has to win over the
    // ride that was chosen a moment ago.
    animator->SetEnabled(false);
    EXPECT_EQ(FigureMotions::Choose(animator, true, false).motion, Motion::Limp);
    // With no animator at all there are no parameters to read, and the last argument alone makes
    // the figure walk.
    EXPECT_EQ(FigureMotions::Choose(nullptr, false, true).motion, Motion::Walk);
}

TEST(FigureLook, NamesAndRidingMakeTheCoupleApart) {
    // The same name can go either way: Cuerpo under Jugador is a man and Pose0 carried by Jugador
    // is a woman. Being carried does not decide it alone either, since Cuerpo carried under Esposo
    // stays a man.
    const struct {
        std::string parent;
        std::string name;
        bool carried;
        bool female;
    } cases[] = {{"Jugador", "Cuerpo", false, false},
                 {"EsposaRubia", "Pose1", false, true},
                 {"Jugador", "Pose0", true, true},
                 {"Rival", "Novia", false, true},
                 {"Esposo", "Cuerpo", true, false}};
    for (const auto& c : cases) {
        TestGame game;
        GameObject* parent = game.engine.CreateObject(c.parent);
        GameObject* object = game.engine.CreateObject(c.name);
        object->SetParent(parent);
        auto* body = object->AddComponent<MeshRenderer>();
        body->color = Color(0.9f, 0.2f, 0.3f);
        const FigureLook look = FigureLook::Of(*object, *body, c.carried);
        EXPECT_EQ(look.female, c.female) << c.parent << "/" << c.name;
        EXPECT_EQ(look.hairStyle == HairStyle::Long, c.female) << c.parent << "/" << c.name;
        // The clothes take the renderer's colour. Only red, green and blue are compared, so the
        // alpha is left open here.
        EXPECT_EQ(glm::vec3(look.top), glm::vec3(0.9f, 0.2f, 0.3f));
    }
}

TEST(SurfaceOf, TagsAndNamesMakeWaterAndMudOfFlatShapes) {
    // A tag works on a box as well as on a plane, while a name needs a plane: Charco tagged Water
    // is water as a box, but PiscinaBorde without a tag stays plain. A sphere stays plain even
    // when both its name and its tag say water.
    const struct {
        std::string name;
        std::string tag;
        MeshShape shape;
        SurfaceLook look;
    } cases[] = {{"Piscina", "", MeshShape::Plane, SurfaceLook::Water},
                 {"PoolWater", "", MeshShape::Plane, SurfaceLook::Water},
                 {"Charco", "Water", MeshShape::Box, SurfaceLook::Water},
                 {"Agua", "Agua", MeshShape::Box, SurfaceLook::Water},
                 {"Pit", "Mud", MeshShape::Plane, SurfaceLook::Mud},
                 {"Volumen", "Mud", MeshShape::Box, SurfaceLook::Mud},
                 {"Lodo", "", MeshShape::Plane, SurfaceLook::Mud},
                 {"PiscinaBorde", "", MeshShape::Box, SurfaceLook::Plain},
                 {"Piscina", "Water", MeshShape::Sphere, SurfaceLook::Plain},
                 {"Suelo", "Primer", MeshShape::Plane, SurfaceLook::Plain}};
    for (const auto& c : cases) {
        TestGame game;
        GameObject* object = game.engine.CreateObject(c.name);
        object->tag = c.tag;
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->shape = c.shape;
        EXPECT_EQ(SurfaceOf(*object, *renderer), c.look) << c.name << " tagged '" << c.tag << "'";
    }
}

// The index is read again only when the scene changes; each change below must show in it.
TEST(SceneIndex, FollowsObjectsThatComeGoGainPartsAndMove) {
    TestGame game;
    SceneIndex index;
    GameObject* carrier = game.engine.CreateObject("Rival");
    auto* animator = carrier->AddComponent<Animator>();
    GameObject* rider = game.engine.CreateObject("Novia");
    rider->SetParent(carrier);
    rider->AddComponent<MeshRenderer>()->shape = MeshShape::Capsule;
    GameObject* pool = game.engine.CreateObject("Piscina");
    auto* water = pool->AddComponent<MeshRenderer>();
    index.Sync(game.engine);
    const auto& riding = index.Of(*rider);
    // The animator sits on the carrier, not on the rider, so the index has to look up through the
    // parents to find it.
    EXPECT_EQ(riding.animator, animator);
    EXPECT_TRUE(riding.joints.empty());
    ASSERT_TRUE(riding.names.has_value());
    EXPECT_TRUE(riding.names->woman);
    EXPECT_EQ(index.Of(*pool).shapes.at(0).surface, SurfaceLook::Plain) << "a box is no water";

    // Parts added after the first look, a shape changed, a parent moved.
    auto* joint = carrier->AddComponent<FixedJoint>();
    // The joint went on the carrier and the particles on the rider, yet both must turn up in the
    // rider's entry after the next Sync.
    auto* burst = rider->AddComponent<ParticleSystem>();
    water->shape = MeshShape::Plane;
    carrier->transform.localPosition = {3.0f, 1.0f, -2.0f};
    index.Sync(game.engine);
    EXPECT_EQ(index.Of(*rider).joints, std::vector<const FixedJoint*>{joint});
    EXPECT_EQ(index.Of(*rider).effects, std::vector<const ParticleSystem*>{burst});
    EXPECT_EQ(index.Of(*pool).shapes.at(0).surface, SurfaceLook::Water);
    // Off the carrier's back and on again: nothing else about the scene changed.
    rider->SetParent(nullptr);
    index.Sync(game.engine);
    // What the rider had through its parent must go with the parent, although no component was
    // added or removed.
    EXPECT_EQ(index.Of(*rider).animator, nullptr);
    EXPECT_TRUE(index.Of(*rider).joints.empty());
    rider->SetParent(carrier);
    index.Sync(game.engine);
    EXPECT_EQ(index.Of(*rider).animator, animator);
    // Each frame moves the parent or not, and asks for the child's world or not: what it is
    // told must be what its transform works out, never a matrix kept from before the move.
    const struct {
        // The fourth row is the hard one. The third moves the parent to 5 without asking for the
        // child, so in the fourth the parent has not moved since the frame before, yet the child's
        // last matrix still dates from when it was at 3.
        float parentX;
        bool ask;
    } frames[] = {{3.0f, true}, {3.0f, true}, {5.0f, false},
                  {5.0f, true}, {5.0f, true}, {3.0f, true}};
    for (const auto& f : frames) {
        carrier->transform.localPosition.x = f.parentX;
        index.Sync(game.engine);
        // Asking for the carrier in each frame brings its own matrix up to date even when the
        // child's is not asked for, which is what sets up the stale child.
        index.World(*carrier);
        if (!f.ask) continue;
        const glm::mat4 world = index.World(*rider);
        const glm::mat4 expected = rider->transform.WorldMatrix();
        // The comparison is byte by byte, so the index has to arrive at the very same floats as
        // WorldMatrix; a result equal but for rounding fails.
        EXPECT_EQ(std::memcmp(&world, &expected, sizeof world), 0) << f.parentX;
    }

    // Freed objects go and new ones take their place in the scene's order, possibly their
    // addresses too.
    game.engine.Destroy(pool);
    // Destroy only marks the object; a frame has to run before it is freed and drops out of the
    // engine's list.
    game.Frames(1);
    GameObject* later = game.engine.CreateObject("Suelo");
    later->AddComponent<MeshRenderer>();
    later->AddComponent<MeshRenderer>();
    index.Sync(game.engine);
    // An assertion rather than an expectation, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(index.entries().size(), game.engine.objects().size());
    for (std::size_t i = 0; i < index.entries().size(); ++i)
        EXPECT_EQ(index.entries()[i].object, game.engine.objects()[i].get()) << i;
    // The freed pool had one shape and this object has two, so an entry left over from the pool
    // would give the wrong count.
    EXPECT_EQ(index.Of(*later).shapes.size(), 2u);
    EXPECT_EQ(index.Of(*later).animator, nullptr);
}

// The lists start each frame from the order of the last one: whatever the scene did in between,
// every list must hold exactly what is drawn, nearest first (opaque) or farthest first
// (see-through).
TEST(SceneCollector, EveryFrameSortsItsListsWhateverTheLastOneWas) {
    TestGame game;
    SceneIndex index;
    TrackDrawer tracks;
    SceneCollector collector;
    FrameDraw frame;
    struct Step {
        // The three vectors run in step with the boxes: entry i is the depth, the visibility and
        // the transparency of box i, so each needs as many entries as the first step has depths.
        const char* what;
        std::vector<float> depths;
        std::vector<bool> shown;
        std::vector<bool> seeThrough;
    };
    // In "one back, same count" box 1 returns while box 3 goes. Five boxes are drawn before and
    // after, so an equal count must not be taken to mean the same boxes.
    const std::vector<Step> steps = {
        {"in a row", {10, 12, 14, 16, 18, 20}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"reversed", {20, 18, 16, 14, 12, 10}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"two pass each other", {20, 18, 14, 16, 12, 10}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"one gone", {20, 18, 14, 16, 12, 10}, {1, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"one back, same count", {20, 18, 14, 16, 12, 10}, {1, 1, 1, 0, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"some see-through", {11, 19, 13, 17, 15, 21}, {1, 1, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 1}},
        {"shuffled", {15, 21, 11, 19, 13, 17}, {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 1, 0}},
    };
    std::vector<GameObject*> boxes;
    for (std::size_t i = 0; i < steps[0].depths.size(); ++i) {
        boxes.push_back(game.engine.CreateObject("Caja" + std::to_string(i)));
        boxes.back()->AddComponent<MeshRenderer>();
    }
    // The fourth column of a model matrix is its translation, so the distances come from what was
    // really put in the list and keep its order.
    const auto distances = [](const std::vector<ShapeInstance>& list, const glm::vec3& eye) {
        std::vector<float> out;
        for (const ShapeInstance& instance : list)
            out.push_back(glm::distance(glm::vec3(instance.model[3]), eye));
        return out;
    };
    for (const Step& step : steps) {
        std::vector<float> opaque;
        std::vector<float> seeThrough;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->SetActive(step.shown[i]);
            // Each box also stands 0.3 further to the side than the one before, so the depth is
            // not the distance to the eye. That is why the expected values are measured below
            // instead of being taken from the table.
            boxes[i]->transform.localPosition = {0.3f * static_cast<float>(i), 0.0f,
                                                 -step.depths[i]};
            boxes[i]->GetComponent<MeshRenderer>()->color.a = step.seeThrough[i] ? 0.5f : 1.0f;
        }
        index.Sync(game.engine);
        const glm::vec3 eye = game.engine.cameras().view().position;
        collector.Collect(game.engine, index, tracks, eye, 1.0f / 60.0f, frame);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!step.shown[i]) continue;
            // The boxes have no parent, so their local position is their place in the world.
            const float distance = glm::distance(glm::vec3(boxes[i]->transform.localPosition), eye);
            (step.seeThrough[i] ? seeThrough : opaque).push_back(distance);
        }
        const auto box = static_cast<std::size_t>(MeshShape::Box);
        const std::vector<float> drawnOpaque = distances(frame.opaque.byShape[box], eye);
        const std::vector<float> drawnSeeThrough = distances(frame.transparent.byShape[box], eye);
        // In "some see-through" the opaque boxes lie at depths 19 and 17 and must come out as 17,
        // 19. The others, at 11, 13, 15 and 21, must come out as 21, 15, 13, 11, so that farther
        // ones are blended first.
        std::sort(opaque.begin(), opaque.end());
        std::sort(seeThrough.begin(), seeThrough.end(), std::greater<>());
        ASSERT_EQ(drawnOpaque.size(), opaque.size()) << step.what;
        ASSERT_EQ(drawnSeeThrough.size(), seeThrough.size()) << step.what;
        for (std::size_t i = 0; i < opaque.size(); ++i)
            EXPECT_NEAR(drawnOpaque[i], opaque[i], 1e-4f) << step.what << " " << i;
        for (std::size_t i = 0; i < seeThrough.size(); ++i)
            EXPECT_NEAR(drawnSeeThrough[i], seeThrough[i], 1e-4f) << step.what << " " << i;
    }
}

// Every instance a frame draws, list by list, each list in an order of its own.
std::vector<std::vector<std::string>> Contents(const FrameDraw& frame) {
    // The lists are added in a fixed sequence, so an instance that lands in the wrong one makes a
    // difference even if its bytes are right. The figures are not among them; their parts are
    // compared in the last test.
    std::vector<std::vector<std::string>> lists;
    const auto add = [&lists](const std::vector<ShapeInstance>& list) {
        std::vector<std::string>& bytes = lists.emplace_back();
        for (const ShapeInstance& instance : list)
            bytes.emplace_back(reinterpret_cast<const char*>(&instance), sizeof instance);
        // Sorting the bytes leaves the drawing order out of the comparison, so two collectors may
        // order instances at equal distance differently. The order itself is checked by the test
        // above.
        std::sort(bytes.begin(), bytes.end());
    };
    for (const ShapeLists* group : {&frame.opaque, &frame.surfaces, &frame.transparent}) {
        for (const auto& list : group->byShape)
            add(list);
    }
    add(frame.backdrop);
    add(frame.shadows);
    return lists;
}

// What a collector that has kept nothing draws of the scene as it stands.
FrameDraw Fresh(const Engine& engine, const TrackDrawer& tracks, const glm::vec3& eye) {
    // Both the index and the collector must be new here. One that had seen an earlier frame could
    // repeat the very mistake it is meant to uncover.
    SceneIndex index;
    SceneCollector collector;
    FrameDraw seen;
    index.Sync(engine);
    collector.Collect(engine, index, tracks, eye, 1.0f / 60.0f, seen);
    return seen;
}

// What the collector keeps from one frame for the next must never show: whatever the scene did
// in between (physics, tweens, a wind-up, a script's changes), it draws exactly what a collector
// seeing the scene for the first time draws.
TEST(SceneCollector, WhatItKeepsNeverOutlivesAChange) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("render/changes.json"), "");
    const auto named = [&game](const char* name) { return game.Named(name).at(0); };
    GameObject* floor = named("Suelo");
    GameObject* buoy = named("Boya");
    GameObject* wall = named("Muro");
    // The buoy is destroyed at frame 36, so neither it nor this renderer may be used by a change
    // that comes later.
    auto* buoyLook = buoy->GetComponent<MeshRenderer>();
    // A parent carried along, a blade turning about its centre, a hammer winding up to strike.
    Tweens::MoveLocalX(named("Brazo"), 5.0f, 1.0f);
    Tweens::RotateEulerZ(named("Aspa"), 360.0f, 1.0f);
    // The hammer stands still through its delay and then starts to move without any entry in the
    // table below, so having been at rest must not be taken as staying at rest.
    Tweens::RotateEulerZ(named("Martillo"), 90.0f, 0.3f).Ease(Ease::OutBounce).Delay(0.4f);
    // The changes capture this by reference, so it may be null while the table is built. It is
    // filled at frame 40, and entries that use it must come after that and no later than its
    // destruction at frame 69.
    GameObject* made = nullptr;
    // A shape two levels under what moves it, over the floor.
    GameObject* grandparent = game.engine.CreateObject("Abuelo");
    GameObject* parent = game.engine.CreateObject("Padre");
    GameObject* child = game.engine.CreateObject("Nieto");
    parent->SetParent(grandparent);
    child->SetParent(parent);
    grandparent->transform.localPosition = {4.5f, 1.0f, -5.5f};
    parent->transform.localPosition = {0.0f, 0.4f, 0.0f};
    // With no turn or scale yet, the offsets add up to (4.7, 1.7, -5.5) in the world. Moving
    // either object above must move the shape, although its own transform stays as it is.
    child->transform.localPosition = {0.2f, 0.3f, 0.0f};
    auto* childLook = child->AddComponent<MeshRenderer>();
    childLook->size = {0.3f, 0.3f, 0.3f};
    const struct {
        int frame;
        const char* what;
        std::function<void()> change;
        // Made after the frame's step, just before the frame is drawn.
        bool beforeDrawing = false;
    } changes[] = {
        {4, "a grandparent moved", [&] { grandparent->transform.localPosition.x -= 0.4f; }},
        {6, "a parent turned",
         [&] {
             parent->transform.localRotation = glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
         }},
        {8, "a tint",
         [&] {
             // Nothing moves here, so watching transforms alone would miss it; the same goes for
             // the size changed at frame 20.
             buoyLook->color = {0.1f, 0.9f, 0.3f, 1.0f};
         }},
        {12, "a renderer switched off", [&] { buoyLook->SetEnabled(false); }},
        {14, "moved while switched off", [&] { buoy->transform.localPosition.x += 0.3f; }},
        {16, "and on again", [&] { buoyLook->SetEnabled(true); }},
        {20, "a size",
         [&] {
             buoyLook->size = {0.8f, 0.2f, 0.8f};
         }},
        {24, "the floor under the falling box", [&] { floor->transform.localPosition.y -= 0.3f; }},
        {28, "a wall into the sight line",
         [&] {
             wall->transform.localPosition = {0, 2, 1};
         }},
        {32, "an object hidden", [&] { wall->SetActive(false); }},
        {36, "an object destroyed", [&] { game.engine.Destroy(buoy); }},
        {40, "a new one made",
         [&] {
             made = game.engine.CreateObject("Nueva");
             made->transform.localPosition = {4.5f, 1.2f, -6.5f};
             made->AddComponent<MeshRenderer>();
         }},
        {44, "the new one moved", [&] { made->transform.localPosition.x = 3.5f; }},
        {46, "a box made a floor, under a shape that stands still",
         [&] {
             auto* look = made->GetComponent<MeshRenderer>();
             look->shape = MeshShape::Plane;
             // Taken as full widths, this covers x from 2 to 5 and z from -8 to -5. The child,
             // unmoved since frame 6, stands near x 4.25 and z -5.63, so what lies under it
             // changes while it stays still itself.
             look->size = {3.0f, 1.0f, 3.0f};
         }},
        {48, "its shape", [&] { made->GetComponent<MeshRenderer>()->shape = MeshShape::Sphere; }},
        {52, "tagged water and made a box of, a surface now",
         [&] {
             // The shape was a sphere until now, which a tag does not turn into water. Tag and box
             // together do, and the instance has to leave the opaque list for the surfaces.
             made->tag = "Water";
             made->GetComponent<MeshRenderer>()->shape = MeshShape::Box;
         }},
        {56, "a grandparent grown, which widens the shadow",
         [&] {
             grandparent->transform.localScale = {1.5f, 1.5f, 1.5f};
         }},
        {58, "a see-through tint under a parent",
         [&] {
             childLook->color = {0.2f, 0.4f, 0.9f, 0.5f};
         }},
        {60, "a parent hidden", [&] { parent->SetActive(false); }},
        {61, "a grandparent moved and shrunk while what hangs from it is hidden",
         [&] {
             // The child is hidden for this frame, so the change must still be noticed when it is
             // shown again at frame 62.
             grandparent->transform.localPosition.z += 0.3f;
             grandparent->transform.localScale = {1.2f, 1.2f, 1.2f};
         }},
        {62, "and shown again", [&] { parent->SetActive(true); }},
        {64, "a child hung from another parent, where it stood",
         [&] { child->SetParent(named("Brazo"), false); }},
        {66, "and back to the root", [&] { child->SetParent(nullptr, false); }},
        {68, "a parent moved that is no longer its own",
         [&] { parent->transform.localPosition.y += 0.5f; }},
        {69, "a shape marked for destroy, not yet freed", [&] { game.engine.Destroy(made); }, true},
        {70, "hung again from that parent, a capsule now",
         [&] {
             child->SetParent(parent, false);
             childLook->shape = MeshShape::Capsule;
         }},
        {72, "that parent given an Animator, which makes a figure of it",
         [&] { parent->AddComponent<Animator>(); }},
        {76, "the figure given one of its own, under the parent's",
         [&] { child->AddComponent<Animator>(); }},
    };
    // One frame is drawn into other lists, and the next one into the usual ones again.
    constexpr int kElsewhere = 78;
    SceneIndex index;
    TrackDrawer tracks;
    SceneCollector collector;
    FrameDraw kept;
    FrameDraw elsewhere;
    std::string last = "the first frame";
    bool seenThrough = false;
    // Runs the entries of one frame that belong to the given moment, before the step or after it,
    // and remembers the last one so that a failure can name the change it follows.
    const auto change = [&](int frame, bool beforeDrawing) {
        for (const auto& c : changes) {
            if (c.frame != frame || c.beforeDrawing != beforeDrawing) continue;
            c.change();
            last = c.what;
        }
    };
    for (int frame = 0; frame < 80; ++frame) {
        change(frame, false);
        game.Frames(1);
        // An object destroyed here is still in the scene when the frame is drawn, because the step
        // that frees it comes in the next frame.
        change(frame, true);
        if (frame == kElsewhere) last = "a frame drawn into other lists";
        // At frame 79 `kept` still holds what was drawn at frame 77, while the collector last
        // worked on frame 78. It must not take the lists it is handed for the ones it filled last.
        FrameDraw& drawn = frame == kElsewhere ? elsewhere : kept;
        const glm::vec3 eye = game.engine.cameras().view().position;
        index.Sync(game.engine);
        collector.Collect(game.engine, index, tracks, eye, 1.0f / 60.0f, drawn);
        const FrameDraw seen = Fresh(game.engine, tracks, eye);
        EXPECT_EQ(Contents(drawn), Contents(seen)) << "frame " << frame << ", after " << last;
        // Two empty lists would compare equal, so this makes sure that there are shadows to
        // compare.
        EXPECT_FALSE(drawn.shadows.empty()) << "frame " << frame;
        seenThrough = seenThrough || !drawn.transparent.byShape[0].empty();
    }
    // Without this the see-through lists could stay empty throughout and the comparisons would
    // still pass.
    EXPECT_TRUE(seenThrough) << "the wall in the sight line";
}

// The figures posed when drawn: every part a figure is made of (its primitive, joint, place, size
// and colour) must be what a collector seeing the scene for the first time makes of it, whatever
// changed about the figure since it was last dressed; one in the sight line is drawn see-through
// instead, all of it.
TEST(SceneCollector, AFigureIsMadeAgainWheneverWhatItWearsOrItsSizeChanges) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("render/figures.json"), "");
    // The rival is freed at frame 40, and its renderer and animator with it, so later entries work
    // on `made` instead.
    GameObject* rival = game.Named("Rival").at(0);
    auto* body = rival->GetComponent<MeshRenderer>();
    auto* animator = rival->GetComponent<Animator>();
    auto* other = game.Named("Paseante").at(0)->GetComponent<MeshRenderer>();
    GameObject* made = nullptr;
    GameObject* carrier = nullptr;
    // Names are read again only when the scene's layout changes, as it does when an object is
    // made.
    const auto layoutChanged = [&game] { game.engine.CreateObject("Vacio"); };
    const struct {
        int frame;
        const char* what;
        std::function<void()> change;
        // Figures in full view from then on, and whether the rival is drawn see-through.
        std::size_t inView;
        bool seeThrough;
    } changes[] = {
        {4, "a tint",
         [&] {
             body->color = {0.1f, 0.8f, 0.3f, 1.0f};
         },
         2, false},
        {6, "the other one's tint, the first one kept",
         [&] {
             // Only one of the two figures changes, so parts reused for the rival must not be
             // mixed up with those made again for the other one.
             other->color = {0.9f, 0.8f, 0.1f, 1.0f};
         },
         2, false},
        {8, "a size",
         [&] {
             body->size = {0.5f, 1.4f, 0.5f};
         },
         2, false},
        {9, "the other one switched off, the first one kept", [&] { other->SetEnabled(false); }, 1,
         false},
        {10, "the other one on again", [&] { other->SetEnabled(true); }, 2, false},
        {12, "a breadth alone", [&] { body->size.x = 0.9f; }, 2, false},
        {16, "carried, which hangs her from the hips", [&] { animator->SetBool("Cargada", true); },
         2, false},
        {20, "set down", [&] { animator->SetBool("Cargada", false); }, 2, false},
        {24, "into the sight line",
         [&] {
             // Here the rival leaves the figure lists, which drops the count to 1, and its parts
             // turn up among the see-through shapes instead.
             rival->transform.localPosition = {0, 2, 1};
         },
         1, true},
        {28, "out of it",
         [&] {
             rival->transform.localPosition = {2, 0, -6};
         },
         2, false},
        {32, "a renderer switched off", [&] { body->SetEnabled(false); }, 1, false},
        {36, "and on again", [&] { body->SetEnabled(true); }, 2, false},
        {40, "destroyed", [&] { game.engine.Destroy(rival); }, 1, false},
        {44, "a new one made",
         [&] {
             made = game.engine.CreateObject("Novia");
             made->transform.localPosition = {1.5f, 0.0f, -7.0f};
             made->AddComponent<Animator>();
             auto* renderer = made->AddComponent<MeshRenderer>();
             renderer->shape = MeshShape::Capsule;
             renderer->size = {0.5f, 1.6f, 0.5f};
         },
         2, false},
        {48, "renamed a man",
         [&] {
             made->name = "Esposo";
             // Writing the name does not change the layout by itself, so without the extra object
             // the new name would not be read.
             layoutChanged();
         },
         2, false},
        {52, "hung from a blonde",
         [&] {
             // Making the carrier already changes the layout, so no empty object is needed here.
             carrier = game.engine.CreateObject("EsposaRubia");
             made->SetParent(carrier);
         },
         2, false},
        {56, "the one above renamed",
         [&] {
             // The figure's own name stays the same; its look has to follow because the names
             // above it count as well.
             carrier->name = "Pelirroja";
             layoutChanged();
         },
         2, false},
        {60, "renamed as she was",
         [&] {
             made->name = "Novia";
             layoutChanged();
         },
         2, false},
    };
    // Each list of parts in an order of its own, and how many figures hold them.
    const auto parts = [](const FrameDraw& frame) {
        std::vector<std::vector<std::string>> lists;
        for (const auto& list : frame.figures.byShape) {
            std::vector<std::string>& bytes = lists.emplace_back();
            for (const FigureInstance& part : list)
                bytes.emplace_back(reinterpret_cast<const char*>(&part), sizeof part);
            std::sort(bytes.begin(), bytes.end());
        }
        // The number of figures goes in as one more list, so equal parts shared out among a
        // different number of figures still count as a difference.
        lists.push_back({std::to_string(frame.figures.figures())});
        return lists;
    };
    const auto seeThroughParts = [](const FrameDraw& frame) {
        std::size_t count = 0;
        for (const auto& list : frame.transparent.byShape)
            count += list.size();
        return count;
    };
    SceneIndex index;
    TrackDrawer tracks;
    SceneCollector collector;
    FrameDraw kept;
    std::string last = "the first frame";
    // Both figures of the fixture are in full view at the start. These two values then hold until
    // the next entry replaces them, so the frames between changes, where kept figures can be
    // reused, are checked as well.
    std::size_t inView = 2;
    bool seeThrough = false;
    for (int frame = 0; frame < 64; ++frame) {
        for (const auto& c : changes) {
            if (c.frame != frame) continue;
            c.change();
            last = c.what;
            inView = c.inView;
            seeThrough = c.seeThrough;
        }
        game.Frames(1);
        const glm::vec3 eye = game.engine.cameras().view().position;
        index.Sync(game.engine);
        collector.Collect(game.engine, index, tracks, eye, 1.0f / 60.0f, kept);
        const FrameDraw seen = Fresh(game.engine, tracks, eye);
        EXPECT_EQ(parts(kept), parts(seen)) << "frame " << frame << ", after " << last;
        EXPECT_EQ(seeThroughParts(kept), seeThroughParts(seen)) << "frame " << frame;
        // The table's own number is needed beside the comparison: if both collectors lost the same
        // figure, their lists would still agree.
        EXPECT_EQ(kept.figures.figures(), inView) << "frame " << frame << ", after " << last;
        EXPECT_EQ(seeThroughParts(kept) > 0, seeThrough) << "frame " << frame << ", after " << last;
    }
}

}  // namespace
