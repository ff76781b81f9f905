#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ContactCollector.h"

// Hands the enters of a step to the components of both sides, once, after the step: ordered by
// the scene order of the receiving object, then of the other one. A pair whose object an earlier
// callback deactivated or marked for destruction is dropped; a collider switched off still lets
// both halves of its contacts of this step through.
class ContactDelivery {
  public:
    void Deliver(const std::vector<ContactEnter>& enters);

  private:
    struct Call {
        GameObject* receiver;
        GameObject* otherObject;
        Collider* self;
        Collider* other;
        std::uint64_t selfId;
        std::uint64_t otherId;
        ContactKind kind;
        glm::vec3 point;
        glm::vec3 relativeVelocity;
    };

    void Queue(const ContactEnter& enter, const ContactSide& self, const ContactSide& other);
    void Order();
    static bool StillOn(const Call& call);
    static void Run(const Call& call);

    std::vector<Call> calls_;
};
