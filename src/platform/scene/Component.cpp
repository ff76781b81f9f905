#include "platform/scene/Component.h"

#include <cstdio>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/EventRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/TimerQueue.h"
#include "platform/services/Debug.h"

// A type without an Update (FixedUpdate) of its own lands here once: from then on its object
// counts it among those the frame loop need not visit.
void Component::Update() {
    if (quietUpdate_ || gameObject_ == nullptr) return;
    quietUpdate_ = true;
    ++gameObject_->quietUpdates_;
}

void Component::FixedUpdate() {
    if (quietFixedUpdate_ || gameObject_ == nullptr) return;
    quietFixedUpdate_ = true;
    ++gameObject_->quietFixedUpdates_;
}

bool Component::HearsTrigger(int, const std::string&) const {
    return ownTriggerHandler_;
}

Component::~Component() {
    EndRoutines();
    StopListening();
#ifndef NDEBUG
    // A freed component still on an event's list would be called through freed memory by the
    // next raise: stop here, loudly, while the culprit is known.
    if (const EventBase* event = EventRegistry::FindSubscription(this)) {
        std::fprintf(stderr,
                     "freed component still subscribed to %s: listen with Listen in OnEnable\n",
                     event->Name().c_str());
        std::abort();
    }
#endif
}

Transform& Component::transform() const {
    return gameObject_->transform;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (gameObject_ == nullptr || !gameObject_->built_) return;
    const bool objectActive = gameObject_->activeInHierarchy();
    // Routines belong to an active object: deactivating it (or a parent) ends them, while
    // disabling the component alone does not.
    if (!objectActive) EndRoutines();
    if (objectActive && !awoken_) {
        awoken_ = true;
        Awake();
    }
    const bool shouldBeEffective = objectActive && enabled_;
    if (shouldBeEffective == effective_) return;
    effective_ = shouldBeEffective;
    ++GameObject::switches_;
    if (effective_) {
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            gameObject_->engine().QueueStart(*this);
        }
        OnEnable();
    } else {
        OnDisable();
        StopListening();
    }
}

void Component::StopListening() {
    for (EventBase* event : heard_)
        event->Drop(this);
    heard_.clear();
}

void Component::StartRoutine(Routine routine) {
    auto handle = routine.Release();
    if (!gameObject_->activeInHierarchy()) {
        handle.destroy();
        Debug::Log("routine not started: object '" + gameObject_->name + "' is inactive");
        return;
    }
    gameObject_->engine().Timers().Start(*this, handle);
}

GameObject* Component::Instantiate(TemplateRef source, const glm::vec3& position) const {
    return Instantiate(source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

GameObject* Component::Instantiate(TemplateRef source, const glm::vec3& position,
                                   const glm::quat& rotation) const {
    return gameObject_->engine().Instantiate(source, position, rotation);
}

void Component::Destroy(GameObject* object) const {
    gameObject_->engine().Destroy(object);
}

void Component::ScheduleCall(BoundCall<> call, double delay) {
    gameObject_->engine().Timers().ScheduleCall(*this, call, delay);
}

void Component::EndRoutines() {
    // End() may remove entries from the list while we walk it, so walk a copy.
    const std::vector<RoutineState*> routines = routines_;
    for (RoutineState* state : routines) {
        TimerQueue::End(*state);
        if (!state->running) {
            auto& list = routines_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == state) {
                    list.erase(it);
                    break;
                }
            }
        }
    }
}
