#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TestGame.h"

// Runs a test's code in Update of one chosen frame, where gameplay starts its tweens.
class FrameScript : public Component {
  public:
    std::int64_t frame = 0;
    std::function<void()> run;

    void Update() override {
        if (Time::frameCount == frame && run) run();
    }
};

class TweenTest : public ::testing::Test {
  protected:
    TestGame game;

    GameObject* Object(const std::string& name = "target", glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* object = game.engine.CreateObject(name);
        object->transform.localPosition = position;
        return object;
    }

    // `run` goes in step 4 of frame `frame`; scripts made after frame 0 run from frame 1 on.
    FrameScript* At(std::int64_t frame, std::function<void()> run) {
        auto* script = game.engine.CreateObject("script")->AddComponent<FrameScript>();
        script->frame = frame;
        script->run = std::move(run);
        return script;
    }

    // Plays frames up to and including `frame`.
    void PlayThrough(std::int64_t frame) {
        while (game.frame() <= frame)
            game.Frames(1);
    }

    static std::int64_t Now() { return Time::frameCount; }
};
