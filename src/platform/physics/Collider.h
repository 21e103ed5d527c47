#pragma once
// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object or an
// ancestor; without one it is static (it still follows its transform when code moves it). A
// trigger collider reports overlaps and never pushes anything.
//
// Shape fields are read when the collider joins the world; call refresh() after changing them.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsHandle.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace crank {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f};  // shape centre in the object's local space
  float friction = 0.6f;
  float bounciness = 0.0f;

  Rigidbody* attachedRigidbody() const;
  void refresh();
  long long sequence() const { return seq_; }
  bool inWorld() const;
  // This collider's record in the physics world (null until it is first enabled).
  ColliderHandle handle() const { return handle_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

  // A Bullet shape with whatever it needs kept alive (triangle data for meshes).
  struct Shape {
    Shape();
    Shape(Shape&&) noexcept;
    Shape& operator=(Shape&&) noexcept;
    ~Shape();
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::unique_ptr<btCollisionShape> inner;  // a shape the outer one wraps
  };

  // The shape centred on the collider's origin, with the object's scale applied. A body's
  // parts must be convex; a concave shape asked for a body should fall back to a convex one.
  virtual Shape makeShape(const Vec3& scale, bool forBody) const = 0;
  virtual float volume(const Vec3& scale) const = 0;

 protected:
  Collider();

 private:
  const ColliderRecord* record() const;

  PhysicsWorld* world_ = nullptr;  // the world holding the record; it outlives its colliders
  ColliderHandle handle_;
  long long seq_;
};

}  // namespace crank
