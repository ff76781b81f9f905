#include "platform/physics/ContactDelivery.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

void ContactDelivery::Deliver(const std::vector<ContactEnter>& enters) {
    calls_.clear();
    for (const ContactEnter& enter : enters) {
        Queue(enter, enter.first, enter.second);
        Queue(enter, enter.second, enter.first);
    }
    if (calls_.empty()) return;
    Order();
    for (const Call& call : calls_) {
        if (StillOn(call)) Run(call);
    }
}

void ContactDelivery::Queue(const ContactEnter& enter, const ContactSide& self,
                            const ContactSide& other) {
    Call call{&self.collider->gameObject(),
              &other.collider->gameObject(),
              self.collider,
              other.collider,
              self.id,
              other.id,
              enter.kind,
              enter.point,
              self.velocity - other.velocity};
    calls_.push_back(call);
    // The body's object hears about what its children's colliders touch.
    if (self.bodyObject != nullptr) {
        call.receiver = self.bodyObject;
        calls_.push_back(call);
    }
}

void ContactDelivery::Order() {
    std::sort(calls_.begin(), calls_.end(), [](const Call& x, const Call& y) {
        return std::make_tuple(x.receiver->sceneOrder(), x.otherObject->sceneOrder(), x.selfId,
                               x.otherId) < std::make_tuple(y.receiver->sceneOrder(),
                                                            y.otherObject->sceneOrder(), y.selfId,
                                                            y.otherId);
    });
}

bool ContactDelivery::StillOn(const Call& call) {
    // Only the objects count: a handler that switches a collider off (the pose-flow runner on
    // every hit) must not take the same hit from the obstacle. The collider's state counts from
    // the next step.
    const auto on = [](const GameObject& object) {
        return object.activeInHierarchy() && !object.IsMarkedForDestroy();
    };
    return on(*call.receiver) && on(*call.otherObject) && on(call.self->gameObject());
}

void ContactDelivery::Run(const Call& call) {
    const auto& components = call.receiver->components();
    // A callback may add components; those have not started and are skipped.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.isActiveAndEnabled() || !component.started()) continue;
        if (call.kind == ContactKind::Trigger) {
            component.OnTriggerEnter(*call.other);
        } else {
            Collision collision{call.other, call.otherObject, call.point, call.relativeVelocity};
            component.OnCollisionEnter(collision);
        }
    }
}
