#pragma once
// The on-screen sprint: a burst of pedalling through the gameplay manager's boost, at most once
// every kCooldownSeconds of game time and never past the bike's own top speed, which is what
// the levels are built for (a boost alone would add its push again on every tap). It sits on
// the sprint button, which it dims while the legs recover.

#include "platform/engine/Component.h"

namespace crank {

class SprintButton : public Component {
 public:
  static constexpr float kCooldownSeconds = 4.0f;

  void Start() override;
  void Update() override;

  // One press: boosts when it may, and says whether it did.
  bool press();
  bool ready() const { return recover_ <= 0.0f; }

 private:
  float recover_ = 0.0f;
};

}  // namespace crank
