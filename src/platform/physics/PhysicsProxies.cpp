/*
 * Defines the proxies' constructors and destructors where Bullet's types are complete, since their
 * unique_ptr members need the full types to delete what they own.
 */
#include "platform/physics/PhysicsProxies.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

ShapeProxy::ShapeProxy() = default;
ShapeProxy::~ShapeProxy() = default;

ColliderProxy::ColliderProxy(Collider& collider, std::uint64_t id) : collider(&collider), id(id) {}
ColliderProxy::~ColliderProxy() = default;

BodyProxy::BodyProxy(Rigidbody& rigidbody)
    : rigidbody(&rigidbody), object(&rigidbody.gameObject()) {}
BodyProxy::~BodyProxy() = default;
