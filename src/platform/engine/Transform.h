/*
 * Only the local pose and scale are stored, next to raw links to parent and children, so a world
 * value has to be worked out from the chain above. Euler angles hold no state of their own: they
 * convert to and from the quaternion, and the degrees read back can differ from those set while
 * meaning the same rotation. The direction helpers apply the world rotation alone, so position and
 * scale don't affect them.
 */
#pragma once
// Position, rotation and scale of a GameObject, local to its parent; world values are derived.

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace crank {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // A copy would claim the same owner, parent and children as the original.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }

  // Local +Z is forward, +X right and +Y up; with no world rotation this returns (0, 0, 1).
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  void translate(const Vec3& delta, bool worldSpace = false);
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const {
    // Undoes transformDirection by applying the inverse of the same world rotation.
    return glm::inverse(rotation()) * world;
  }
  Mat4 localToWorldMatrix() const;

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // at() throws on a bad index; -1 turns into a huge size_t and throws too.
  Transform& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
  // This is the live list: adding or removing children while looping over it can invalidate the
  // iterators.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(std::string_view childName) const;  // direct child by name
  int siblingIndex() const;

  // Used by the physics layer when it writes a simulated pose back: no change notice.
  void setWorldPoseSilently(const Vec3& p, const Quat& q);

 private:
  void changed();

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{math::identity()};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace crank
