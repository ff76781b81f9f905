#include "platform/physics/PhysicsWorld.h"

void PhysicsWorld::FixedStep() {}
void PhysicsWorld::Clear() {}
