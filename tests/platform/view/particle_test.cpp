/*
 * Checks when a ParticleSystem counts as playing and how far into its play it is. Play starts the
 * time from 0, frames advance it, and it ends by reaching the duration, by Stop or by the object
 * becoming inactive. Effects flagged to play on awake start by themselves at their Start and again
 * when their object is activated. The effects hang below a holder object so that tests can also
 * switch them off through the parent.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/view/ParticleSystem.h"
#include "support/TestGame.h"

namespace {

class Particles : public ::testing::Test {
  protected:
    // The flag and the duration are set after the component is added, which is early enough
    // because they take effect only from its Start in the first frame.
    ParticleSystem* AddEffect(bool playOnAwake, float duration = 1.0f) {
        GameObject* object = game.engine.CreateObject("effect");
        object->SetParent(holder);
        auto* effect = object->AddComponent<ParticleSystem>();
        effect->playOnAwake = playOnAwake;
        effect->duration = duration;
        return effect;
    }

    TestGame game;
    // Must stay below `game`: members are initialised in the order of declaration, and this one
    // uses the engine.
    GameObject* holder = game.engine.CreateObject("holder");
};

TEST_F(Particles, PlayRestartsAndStopEnds) {
    ParticleSystem* effect = AddEffect(false, 2.0f);
    game.Frames(1);
    EXPECT_FALSE(effect->isPlaying());

    effect->Play();
    game.Frames(30);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->playTime(), 0.5, 1e-9);

    effect->Play();  // already playing: from the beginning again
    EXPECT_EQ(effect->playTime(), 0.0);
    // Had the second Play not restarted the time, 30 + 90 frames would make the full 2 s and the
    // effect would have ended.
    game.Frames(90);
    EXPECT_TRUE(effect->isPlaying());  // 1.5 s into the restarted play of 2 s

    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(effect->playTime(), 0.0);
}

TEST_F(Particles, APlayEndsOnTheFrameItsDurationIsReached) {
    ParticleSystem* effect = AddEffect(false, 0.5f);
    game.Frames(3);
    effect->Play();
    // 0.5 s are 30 frames: after 29 it still plays, and the 30th ends it.
    game.Frames(29);
    EXPECT_TRUE(effect->isPlaying());
    game.Frames(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(Particles, ALoopingEffectPlaysUntilStopped) {
    ParticleSystem* effect = AddEffect(false, 0.5f);
    effect->loop = true;
    effect->Play();
    // Ten seconds, twenty times the duration.
    game.Frames(600);
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(Particles, PlayOnAwakeStartsAtStartAndAgainOnEveryActivation) {
    // Ten seconds is far more than the few frames run here, so neither effect can end on its own.
    ParticleSystem* automatic = AddEffect(true, 10.0f);
    ParticleSystem* manual = AddEffect(false, 10.0f);
    EXPECT_FALSE(automatic->isPlaying());  // not before its Start
    game.Frames(1);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_FALSE(manual->isPlaying());

    holder->SetActive(false);
    EXPECT_FALSE(automatic->isPlaying());  // deactivating clears it
    game.Frames(5);
    holder->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_EQ(automatic->playTime(), 0.0);
    EXPECT_FALSE(manual->isPlaying());
}

// Clears the effect's play-on-creation flag when created, as the mud splash does.
class Silencer : public Component {
  public:
    // Awake runs before the effect's Start, which reads the flag, so clearing it here is in time.
    void Awake() override { gameObject().GetComponent<ParticleSystem>()->playOnAwake = false; }
};

TEST_F(Particles, AFlagClearedWhenCreatedKeepsTheEffectQuiet) {
    ParticleSystem* effect = AddEffect(true);
    effect->gameObject().AddComponent<Silencer>();
    game.Frames(2);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(Particles, AnInactiveEffectDoesNotPlay) {
    ParticleSystem* effect = AddEffect(false);
    // Looping rules out the duration as a reason for the effect to stop.
    effect->loop = true;
    effect->Play();
    effect->gameObject().SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    // Play on an inactive object is dropped and not remembered, as the activation below shows.
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());

    effect->gameObject().SetActive(true);  // no play on creation: stays quiet
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
}

}  // namespace
