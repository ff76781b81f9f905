/*
 * Checks the looks and the walk of the female and male characters. A look is drawn by Randomize,
 * or set directly, and FinalizeLook then carries it over to mesh renderers found by part name
 * below the character. StartWalking sets a bool on an Animator if there is one and starts the
 * forward movement that later frames carry out. The tests build the characters by hand, with or
 * without body parts, and step frames to measure the distance walked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/view/Animator.h"
#include "platform/view/FemaleCharacter.h"
#include "platform/view/MaleCharacter.h"
#include "platform/view/MeshRenderer.h"
#include "support/TestGame.h"

namespace {

// The spawner's order of calls on a fresh character.
template <typename T>
T* SpawnCharacter(Engine& engine, const std::string& walk = "Caminar") {
    // The object has neither parts nor an Animator, so all of these calls must cope with finding
    // nothing to show the look on.
    auto* character = engine.CreateObject("character")->AddComponent<T>();
    character->Prepare();
    character->Randomize();
    character->StartWalking(walk);
    character->FinalizeLook();
    return character;
}

// Eight characters as the spawner makes them, alternating women and men.
std::vector<CharacterLook> CrowdOfAGame() {
    // A new game on each call starts the random draws afresh, which is what makes two calls
    // comparable. The looks are returned by value and outlive the game.
    TestGame game;
    std::vector<CharacterLook> looks;
    for (int i = 0; i < 4; ++i) {
        looks.push_back(SpawnCharacter<FemaleCharacter>(game.engine)->look);
        looks.push_back(SpawnCharacter<MaleCharacter>(game.engine)->look);
    }
    return looks;
}

TEST(CharacterLooks, RepeatForTheSameSeedAndDifferAcrossDraws) {
    const std::vector<CharacterLook> first = CrowdOfAGame();
    EXPECT_EQ(first, CrowdOfAGame());

    // Colours go in as tuples because std::set needs an ordering, which a tuple of floats has. The
    // sets then count the distinct colours.
    std::set<std::tuple<float, float, float>> tops;
    std::set<std::tuple<float, float, float>> skins;
    for (const CharacterLook& look : first) {
        tops.insert({look.topColor.r, look.topColor.g, look.topColor.b});
        skins.insert({look.skinTone.r, look.skinTone.g, look.skinTone.b});
    }
    // The limits are below the eight characters drawn, since separate draws may land on the same
    // colour.
    EXPECT_GE(tops.size(), 4u);
    EXPECT_GE(skins.size(), 3u);
}

// A figure with every part the look is shown on.
class Figure : public ::testing::Test {
  protected:
    // Builds woman > Body > Head, Top, Bottom and Bag, with Hair, Hat and Glasses below Head.
    // Parts therefore sit two or three levels under the character, and the look must reach all of
    // them.
    void SetUp() override {
        character = game.engine.CreateObject("woman")->AddComponent<FemaleCharacter>();
        GameObject* body = AddPart("Body", &character->gameObject());
        for (const char* name : {"Head", "Top", "Bottom", "Bag"})
            AddPart(name, body);
        GameObject* head = game.engine.Find("Head");
        for (const char* name : {"Hair", "Hat", "Glasses"})
            AddPart(name, head);
        // The Animator is on the body and not on the character's own object, so StartWalking has
        // to search below itself to find it.
        animator = body->AddComponent<Animator>();
    }
    GameObject* AddPart(const char* name, GameObject* parent) {
        GameObject* part = game.engine.CreateObject(name);
        part->SetParent(parent);
        part->AddComponent<MeshRenderer>();
        return part;
    }
    // Looks the part up by name in the whole engine, so a name must occur only once in the test's
    // scene, and asking for a part that was not added would dereference null.
    MeshRenderer* Part(const char* name) {
        return game.engine.Find(name)->GetComponent<MeshRenderer>();
    }

    TestGame game;
    FemaleCharacter* character = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Figure, FinalizeLookShowsTheLookOnTheParts) {
    character->Prepare();
    CharacterLook look;
    look.skinTone = Color(0.6f, 0.4f, 0.3f);
    // Baldness is shown by disabling the hair's renderer; the part itself stays.
    look.hairStyle = HairStyle::Bald;
    look.topColor = Color(0.1f, 0.2f, 0.3f);
    look.bottomColor = Color(0.3f, 0.2f, 0.1f);
    look.hat = HatStyle::TopHat;
    look.bag = true;
    look.accessoryColor = Color(0.9f, 0.0f, 0.0f);
    character->look = look;
    character->FinalizeLook();

    EXPECT_EQ(Part("Head")->color, look.skinTone);
    EXPECT_EQ(Part("Top")->color, look.topColor);
    EXPECT_EQ(Part("Bottom")->color, look.bottomColor);
    EXPECT_FALSE(Part("Hair")->enabled());
    EXPECT_TRUE(Part("Hat")->enabled());
    EXPECT_EQ(Part("Hat")->shape, MeshShape::Cylinder);
    EXPECT_EQ(Part("Hat")->color, look.accessoryColor);
    EXPECT_FALSE(Part("Glasses")->enabled());
    EXPECT_TRUE(Part("Bag")->enabled());

    // The second look reverses each choice of the first, which proves that FinalizeLook can be
    // called again and turns parts back on as well as off.
    look.hairStyle = HairStyle::Long;
    look.hat = HatStyle::None;
    look.glasses = true;
    look.bag = false;
    character->look = look;
    character->FinalizeLook();
    EXPECT_TRUE(Part("Hair")->enabled());
    EXPECT_EQ(Part("Hair")->shape, MeshShape::Capsule);
    EXPECT_FALSE(Part("Hat")->enabled());
    EXPECT_TRUE(Part("Glasses")->enabled());
    EXPECT_FALSE(Part("Bag")->enabled());
}

TEST_F(Figure, WalksForwardOnceItsWalkStarts) {
    character->gameObject().transform.SetPosition({1, 0, 1});
    character->gameObject().transform.SetEulerAngles({0, 90, 0});  // facing -X
    character->walkSpeed = 2.0f;
    // Half a second without StartWalking must not move the character at all, hence the exact
    // comparison.
    game.Frames(30);
    EXPECT_EQ(character->gameObject().transform.position(), glm::vec3(1, 0, 1));

    character->StartWalking("CaminarMujer");
    EXPECT_TRUE(animator->GetBool("CaminarMujer"));
    game.Frames(60);
    const glm::vec3 at = character->gameObject().transform.position();
    // 60 frames are one second, and at speed 2 facing -X that leads from x = 1 to -1. The
    // tolerance covers the rounding of 60 small steps.
    EXPECT_NEAR(at.x, -1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

TEST(CharacterWalk, NeedsNoAnimatorToWalk) {
    TestGame game;
    auto* character = SpawnCharacter<MaleCharacter>(game.engine, "CaminarHombre");
    game.Frames(60);
    // Unturned, the character faces -Z, so one second takes it from 0 to minus its walk speed.
    EXPECT_NEAR(character->gameObject().transform.position().z, -character->walkSpeed, 1e-4f);
}

}  // namespace
