#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btQuaternion;
class btTransform;
class btVector3;

// Between our math types and Bullet's, for the physics sources that include Bullet.
btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 FromBullet(const btVector3& v);
glm::quat FromBullet(const btQuaternion& q);
