#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "support/TestGame.h"

// Writes every enter its object hears into one list the test shares, as
// "receiver<-other" (trigger) or "receiver<=other" (collision), in the order heard.
class ContactLog : public Component {
  public:
    std::vector<std::string>* heard = nullptr;
    // Runs after the line is written: what a handler does in reply.
    std::function<void(ContactLog&)> reply;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override {
        heard->push_back(gameObject().name + "<-" + other.gameObject().name);
        if (reply) reply(*this);
    }
    void OnCollisionEnter(Collision& collision) override {
        lastCollision = collision;
        heard->push_back(gameObject().name + "<=" + collision.gameObject->name);
        if (reply) reply(*this);
    }
};

// Counts fixed steps (FixedUpdate runs once before every physics step) and runs what the test
// queued for the next one, as a level's FixedUpdate would.
class StepCounter : public Component {
  public:
    int steps = 0;
    std::function<void()> next;
    void FixedUpdate() override {
        ++steps;
        if (!next) return;
        const auto run = std::move(next);
        next = nullptr;
        run();
    }
};

// A fresh game whose scene the test builds in code, and the list of enters heard.
class PhysicsTest : public ::testing::Test {
  protected:
    TestGame game;
    std::vector<std::string> heard;
    StepCounter* counter = game.engine.CreateObject("clock")->AddComponent<StepCounter>();

    GameObject* Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject* object = game.engine.CreateObject(name);
        object->transform.localPosition = position;
        object->layer = layer;
        return object;
    }
    BoxCollider* Box(GameObject* object, bool trigger, const glm::vec3& size = glm::vec3(1.0f)) {
        auto* box = object->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        box->size = size;
        return box;
    }
    Rigidbody* Body(GameObject* object, bool kinematic, bool gravity = true) {
        auto* body = object->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->useGravity = gravity;
        return body;
    }
    ContactLog* Listen(GameObject* object) {
        auto* log = object->AddComponent<ContactLog>();
        log->heard = &heard;
        return log;
    }
    // Plays frames until `count` more fixed steps have run (never two in one frame at 60 Hz).
    void Steps(int count) {
        const int target = counter->steps + count;
        while (counter->steps < target)
            game.Frames(1);
    }
};
