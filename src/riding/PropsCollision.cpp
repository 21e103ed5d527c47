#include "riding/PropsCollision.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

void PropsCollision::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  // The contact names the collider's object; the bike's body may sit on a parent of it.
  Rigidbody* rb = other->GetComponentInParent<Rigidbody>();
  const bool player = other->compareTag("Player") || (rb && rb->gameObject().compareTag("Player"));
  if (!player || !rb) return;
  const Vec3 right = rb->gameObject().transform().right();
  rb->AddForce(-(rb->mass * force) * right, ForceMode::Impulse);
}

}  // namespace crank
