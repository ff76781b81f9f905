#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ContactCollector.h"

class Engine;

// Hands the enters of a step to the components of both sides, once, after the step: ordered by
// the scene order of the receiving object, then of the other one. A pair whose object an earlier
// callback deactivated or marked for destruction is dropped; a collider switched off still lets
// both halves of its contacts of this step through.
class ContactDelivery {
  public:
    void Deliver(Engine& engine, const std::vector<ContactEnter>& enters);

  private:
    struct Call {
        GameObject* receiver;
        GameObject* otherObject;
        Collider* self;
        Collider* other;
        int receiverOrder;
        int otherOrder;
        std::uint64_t selfId;
        std::uint64_t otherId;
        ContactKind kind;
        glm::vec3 point;
        glm::vec3 relativeVelocity;
    };

    void Queue(const ContactEnter& enter, const ContactSide& self, const ContactSide& other);
    void Order(Engine& engine);
    static bool StillOn(const Call& call);
    static void Run(const Call& call);

    std::vector<Call> calls_;
    // Lookups only: nothing walks this map.
    std::unordered_map<const GameObject*, int> sceneOrder_;
};
