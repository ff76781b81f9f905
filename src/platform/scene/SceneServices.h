#pragma once

#include <glm/fwd.hpp>

#include "platform/scene/Template.h"

class CameraSystem;
class Component;
class GameObject;
class PhysicsWorld;
class TimerQueue;
class TrackSystem;

// What the scene's objects, their components and the loader reach of the game they run in: the
// start queue, the timer queue, copies and their removal, and the systems that components
// register with. The engine provides it; objects hold this rather than the engine, so the
// scene's own types and the systems' components do not depend on the whole engine.
class SceneServices {
  public:
    virtual void QueueStart(Component& component) = 0;
    virtual TimerQueue& Timers() = 0;
    virtual GameObject* Instantiate(TemplateRef source, const glm::vec3& position,
                                    const glm::quat& rotation) = 0;
    virtual void Destroy(GameObject* object) = 0;
    // A component joined an object that may already be in the scene.
    virtual void ComponentAdded() = 0;
    // An object of the scene was moved under another parent.
    virtual void Reparented() = 0;

    virtual PhysicsWorld& physics() = 0;
    virtual TrackSystem& tracks() = 0;
    virtual CameraSystem& cameras() = 0;

  protected:
    ~SceneServices() = default;
};
