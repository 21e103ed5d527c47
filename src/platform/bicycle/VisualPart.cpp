/*
 * Creates render-only child objects and re-poses them: tube turns two end points into a length, a
 * midpoint and a rotation for add, while place writes to an existing transform only when its pose
 * has changed.
 */
#include "platform/bicycle/VisualPart.h"

#include <cmath>

#include "platform/bicycle/RiderLimbs.h"
#include "platform/engine/Runtime.h"

namespace crank {

GameObject& VisualPart::add(Runtime& rt, Transform& parent, const std::string& name,
                            MeshShape shape, const Vec3& size, const Color& color,
                            const Vec3& localPos, const Quat& localRot, const Vec3& offset) {
  GameObject& o = rt.CreateObject(name, &parent);
  o.transform().setLocalPosition(localPos);
  o.transform().setLocalRotation(localRot);
  auto& mesh = o.AddComponent<MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.color = color;
  mesh.offset = offset;
  return o;
}

void VisualPart::place(Transform& t, const Vec3& localPos, const Quat& localRot) {
  constexpr float kClose = 1e-6f;
  const Vec3 dp = t.localPosition() - localPos;
  if (glm::dot(dp, dp) > kClose * kClose) t.setLocalPosition(localPos);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared;
  // for unit quaternions it nears 1 as they agree.
  if (std::fabs(glm::dot(t.localRotation(), localRot)) < 1.0f - kClose) t.setLocalRotation(localRot);
}

GameObject& VisualPart::tube(Runtime& rt, Transform& parent, const std::string& name,
                             const Vec3& a, const Vec3& b, float thickness, const Color& color) {
  const Vec3 d = b - a;
  // From (0,0,0) to (0,2,0) the box is 2 long in Y and centred at (0,1,0).
  return add(rt, parent, name, MeshShape::Box, Vec3(thickness, glm::length(d), thickness), color,
             (a + b) * 0.5f, RiderLimbs::boneRotation(d, Vec3(0, 0, 1)));
}

}  // namespace crank
