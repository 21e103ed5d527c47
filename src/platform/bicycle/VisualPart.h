#pragma once
// Child objects that only show something: one MeshRenderer each, for the bike's frame, wheels
// and the rider's limbs.

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;

struct VisualPart {
  // A shape on a new child of `parent` at a local pose; `offset` shifts the mesh itself.
  static GameObject& add(Runtime& rt, Transform& parent, const std::string& name, MeshShape shape,
                         const Vec3& size, const Color& color, const Vec3& localPos = Vec3(0.0f),
                         const Quat& localRot = math::identity(), const Vec3& offset = Vec3(0.0f));
  // Sets a local pose, unless it is already there: every write tells the whole subtree.
  static void place(Transform& t, const Vec3& localPos, const Quat& localRot);
  // A box of square section running from a to b (parent-local points).
  static GameObject& tube(Runtime& rt, Transform& parent, const std::string& name, const Vec3& a,
                          const Vec3& b, float thickness, const Color& color);
};

}  // namespace crank
