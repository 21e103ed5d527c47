#pragma once
// Turns Bullet's contact manifolds into enter and exit callbacks. Pairs are kept per body (a
// body's colliders count as one), so a bike with several colliders enters a volume once.

#include <utility>
#include <vector>

#include "platform/engine/Math.h"

class btCollisionDispatcher;

namespace crank {

class Collider;
class GameObject;
class Rigidbody;

class ContactTracker {
 public:
  // Reads the manifolds of the last step and calls the components' hooks.
  void update(btCollisionDispatcher& dispatcher);
  // Drops pairs silently (the collider or body left the world).
  void forget(const Collider& c);
  void forget(const Rigidbody& rb);
  int pairCount() const { return static_cast<int>(pairs_.size()); }

 private:
  using Key = std::pair<long long, long long>;
  struct Pair {
    Key key;
    int order = 0;  // manifold index: keeps equal keys in a stable order
    Collider* a = nullptr;  // the side with the smaller creation number
    Collider* b = nullptr;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normalOnA{0.0f, 1.0f, 0.0f};  // from b towards a
    float impulse = 0.0f;
    float depth = 1e30f;
  };
  static long long entityKey(const Collider& c);
  void deliver(const Pair& p, bool enter);

  // Both sorted by key; kept between steps so that a steady scene allocates nothing.
  std::vector<Pair> pairs_, now_;
  std::vector<std::pair<Pair, bool>> events_;
};

}  // namespace crank
