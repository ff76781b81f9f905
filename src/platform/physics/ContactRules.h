#pragma once

#include <cstddef>

class btCollisionObject;
class GameObject;
struct BodyProxy;
struct ColliderProxy;
class LayerMatrix;

enum class ContactKind { None, Trigger, Collision };

// Which enter, if any, two enabled colliders report when they start to touch: a trigger enter
// needs a trigger on either side and a rigid body on either side; a collision enter needs two
// solid colliders and a dynamic body. The layer matrix must allow the pair, and bodies of one
// family (nested in one another, or joined) never touch.
ContactKind Classify(const ColliderProxy& a, const ColliderProxy& b, const LayerMatrix& layers);

// Whether a component of either side reacts to a trigger enter of the pair (see
// Component::HearsTrigger): a pair nobody hears can go untested.
bool Heard(const ColliderProxy& a, const ColliderProxy& b);

// The same for the Bullet objects of a pair; a body's compound always counts as heard.
bool HeardPair(const btCollisionObject& a, const btCollisionObject& b);

// Whether either Bullet object of a pair is a trigger, which only asks whether the pair touches.
bool EitherTrigger(const btCollisionObject& a, const btCollisionObject& b);

// How many components could hear what the collider on `object` touches when `body` carries it:
// those of its object and, when the body is another object's, those of that object.
std::size_t ListenerCount(const GameObject& object, const BodyProxy* body);

// One body is the other, encloses it, or is joined to it or to a body enclosing it.
bool SameFamily(const BodyProxy& a, const BodyProxy& b);
