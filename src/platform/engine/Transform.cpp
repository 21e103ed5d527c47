/*
 * Stores a pose relative to the parent and works out world values by walking up the parent chain
 * on each read, with nothing cached. World setters convert into the parent's space, store the
 * local value and then tell the owner through changed(). setParent keeps the parent pointer and
 * the parent's child list in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace crank {

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  changed();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  changed();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  changed();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}
Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
// Multiplies axis by axis and ignores rotation, so it is inexact under a rotated parent with
// uneven scale.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  changed();
}
void Transform::setRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  changed();
}
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  changed();
}
// Stores the same pose as setPositionAndRotation but skips changed(), so the owner is not
// notified.
void Transform::setWorldPoseSilently(const Vec3& p, const Quat& q) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat r = math::fromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRotation_ * r);
}
void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  setRotation(math::lookRotation(target - position(), worldUp));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->transformPoint(inParent) : inParent;
}
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  // Undoes transformPoint in reverse: ancestors first, then position, rotation and scale. At local
  // position 10 with scale 2 and no rotation or parent, world 14 gives (14 - 10) / 2 = 2. An axis
  // with zero scale gives 0 instead of dividing by it.
  const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return Vec3(safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
              safeDiv(unrotated.z, localScale_.z));
}
Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before relinking, because afterwards both would be computed through the new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Scale is not compensated: an unscaled root moved under a parent of scale 2 doubles in world
  // size. When the flag is false the local values stay and the world pose follows the new parent.
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
  }
  owner_.hierarchyChanged();
  changed();
}

// Searches direct children, not deeper levels, and returns the first match in sibling order.
Transform* Transform::find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

int Transform::siblingIndex() const {
  // Roots have no sibling list here, so they all report 0.
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::changed() { owner_.transformChanged(); }

}  // namespace crank
