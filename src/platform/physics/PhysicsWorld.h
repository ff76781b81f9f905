#pragma once

// The physics of the scene. FixedStep runs after FixedUpdate in every fixed step: colliders
// follow their objects, joints re-place their bodies, the world steps, dynamic bodies write
// back, contacts are delivered.
class PhysicsWorld {
public:
    void FixedStep();
    void Clear();
};
