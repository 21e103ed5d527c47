#pragma once
// Conversions between the runtime's GLM types and Bullet's; used only inside the physics layer.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.h"

namespace crank::bt {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace crank::bt
