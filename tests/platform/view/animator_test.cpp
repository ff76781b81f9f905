/*
 * Checks the named parameters of an Animator through its setters and getters. Bools and integers
 * are kept by name in two separate sets, and a name that was never set reads as false or 0. The
 * values belong to the component and outlast its being disabled or its object being inactive.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/view/Animator.h"
#include "support/TestGame.h"

namespace {

TEST(Animator, ReadsBackWhatWasSetAndZeroForUnknownNames) {
    TestGame game;
    auto* animator = game.engine.CreateObject("runner")->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("Correr"));
    EXPECT_EQ(animator->GetInteger("pose"), 0);

    animator->SetBool("Correr", true);
    // Setting a second name between the two writes to the first shows that clearing one bool
    // leaves the other alone.
    animator->SetBool("Caer", true);
    animator->SetBool("Correr", false);
    animator->SetInteger("pose", 7);
    EXPECT_FALSE(animator->GetBool("Correr"));
    EXPECT_TRUE(animator->GetBool("Caer"));
    EXPECT_EQ(animator->GetInteger("pose"), 7);
    // Bools and ints are separate, as are names that differ only in case.
    EXPECT_EQ(animator->GetInteger("Caer"), 0);
    EXPECT_FALSE(animator->GetBool("pose"));
    EXPECT_FALSE(animator->GetBool("caer"));
}

TEST(Animator, KeepsItsParametersWhileSwitchedOffOrInactive) {
    TestGame game;
    auto* animator = game.engine.CreateObject("partner")->AddComponent<Animator>();
    animator->SetBool("CaerseDeEspaldas", true);
    animator->SetEnabled(false);
    // This write arrives while the component is disabled and must still be stored.
    animator->SetInteger("pose", 2);
    animator->gameObject().SetActive(false);
    game.Frames(2);
    animator->gameObject().SetActive(true);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetBool("CaerseDeEspaldas"));
    EXPECT_EQ(animator->GetInteger("pose"), 2);
}

}  // namespace
