/*
 * Checks that enabling the NPC component sets follow on the PathFollower of the same object, and
 * that disabling the component again leaves follow set. One second runs first, to show that
 * nothing sets it earlier.
 */
#include <gtest/gtest.h>

#include "partner/NPCEsposa.h"
#include "platform/scene/GameObject.h"
#include "platform/track/PathFollower.h"
#include "support/TestGame.h"

namespace {

TEST(NPCEsposa, WalksItsPathOnceEnabledAndKeepsWalkingWhenDisabled) {
    TestGame game;
    ASSERT_EQ(game.LoadFixture("partner/npc.json"), "");
    GameObject* figure = game.engine.Find("Figura");
    auto* follower = figure->GetComponent<PathFollower>();
    auto* npc = figure->GetComponent<NPCEsposa>();
    game.RunUntil(1.0);
    EXPECT_FALSE(follower->follow);  // its component starts disabled
    npc->SetEnabled(true);
    game.RunUntil(2.0);
    EXPECT_TRUE(follower->follow);
    EXPECT_GT(follower->percent(), 0.0);
    npc->SetEnabled(false);
    EXPECT_TRUE(follower->follow);
}

}  // namespace
