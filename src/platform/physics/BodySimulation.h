#pragma once

struct BodyProxy;

// The Bullet side of one simulated body: a compound of its solid colliders with its mass and
// gravity, its pose and pushes before the step, its pose and velocity back after it.
class BodySimulation {
  public:
    // From `body.children`, placed where their objects are now; the body is not in the world.
    static void Rebuild(BodyProxy& body);
    // To its object's pose, which the game may have moved since the last step.
    static void Place(BodyProxy& body);
    // A velocity written and the pushes added since the last step; a body that physics does
    // not move drops them.
    static void ApplyForces(BodyProxy& body);
    static void WriteBack(BodyProxy& body);
};
