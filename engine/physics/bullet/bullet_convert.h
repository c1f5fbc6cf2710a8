#pragma once

// Conversions between the engine's GLM types and Bullet's. Only the physics files include Bullet.

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace scurry::physics {

inline btVector3 toBullet(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBullet(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline Vec3 toGlm(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat toGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace scurry::physics
