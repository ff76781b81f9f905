#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

class Engine;
class GameObject;
class Tween;

// The short draw-back a player reads as "it is about to strike": in the last moments before a
// bouncing swing (a hammer) or push (a block) sets off, its picture leans the other way and then
// snaps into the stroke. Only drawn: the object and its collider never leave their cycle.
class WindUp {
  public:
    static constexpr double kSeconds = 0.3;
    static constexpr float kSwingDegrees = 14.0f;
    static constexpr float kPushMetres = 0.3f;

    // Once a frame, before the shapes are placed.
    void Aim(const Engine& engine, double now);

    // What to put in front of a shape's world matrix: none unless it or what holds it winds up.
    std::optional<glm::mat4> Of(const GameObject& object) const;

    bool any() const { return !drawn_.empty(); }

  private:
    std::vector<const Tween*> waiting_;
    std::vector<std::pair<const GameObject*, glm::mat4>> drawn_;
};
