#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/fwd.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Template.h"

class EventBase;
class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of every behaviour attached to a scene object. The engine calls the overrides in the
// order and at the moments its frame contract fixes.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnDestroy() {}
    // Whether OnTriggerEnter does anything at all when the other collider's object has this
    // layer and tag. Physics does not test the trigger pairs against the track that no
    // component of either side hears, so an override answers from the layer and tag alone, and
    // its OnTriggerEnter returns at once for what it does not hear. By default a type hears
    // everything when it has an OnTriggerEnter of its own and nothing otherwise.
    virtual bool HearsTrigger(int otherLayer, const std::string& otherTag) const;

    // Makes a T that knows whether T has an OnTriggerEnter of its own.
    template <typename T>
    static std::unique_ptr<T> Create() {
        auto component = std::make_unique<T>();
        component->ownTriggerHandler_ =
            !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
        return component;
    }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy: what the lifecycle calls follow.
    bool isActiveAndEnabled() const { return effective_; }
    bool started() const { return started_; }

    // Runs the routine at once up to its first wait. The routine ends when this component's
    // object becomes inactive in the hierarchy or the component is freed.
    void StartRoutine(Routine routine);
    // Calls an operation of this component after `delay` seconds of game time; only freeing the
    // component cancels it.
    template <typename T>
    void Invoke(void (T::*method)(), double delay) {
        ScheduleCall(BoundCall<>(static_cast<T*>(this), method), delay);
    }
    // Copies a template into this component's scene; the copy is built, enabled and started like
    // a scene object. None when the template is missing.
    GameObject* Instantiate(TemplateRef source, const glm::vec3& position) const;
    GameObject* Instantiate(TemplateRef source, const glm::vec3& position,
                            const glm::quat& rotation) const;
    // Marks an object of this component's scene: it is disabled and freed, with its children, at
    // the end of the frame, and from now on receives no contact.
    void Destroy(GameObject* object) const;

    // Listens to a game event until this component is disabled or freed, so OnEnable is the
    // place to call it and nothing has to be undone by hand.
    template <typename Event, typename T, typename... Args>
    void Listen(Event& event, void (T::*method)(Args...)) {
        event.Subscribe(static_cast<T*>(this), method);
        heard_.push_back(&event);
    }

  private:
    friend class GameObject;
    friend class Engine;
    friend class TimerQueue;
    friend class SceneBuilder;

    void ScheduleCall(BoundCall<> call, double delay);
    // Brings the effective state in line with the enabled flag and the object's activity,
    // running Awake, OnEnable and OnDisable as needed.
    void Refresh();
    void EndRoutines();
    void StopListening();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool effective_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // Set the first time the type's Update (FixedUpdate) turns out to be the empty default.
    bool quietUpdate_ = false;
    bool quietFixedUpdate_ = false;
    // Only Create knows the type; a component made some other way is taken to hear.
    bool ownTriggerHandler_ = true;
    std::vector<RoutineState*> routines_;
    std::vector<EventBase*> heard_;
};
