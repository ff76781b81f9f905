/*
 * Converts vectors, rotations and poses between glm and Bullet, component by component.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

glm::quat FromBullet(const btQuaternion& q) {
    // This glm constructor takes w first, whereas Bullet's quaternion takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
