#pragma once
// Turns what happens to the player's bike into the renderer's effects: dust and a camera
// shake on hard landings, dust from a braking skid, a flash at checkpoints and finish points,
// a splash when the bike falls into water (dust when the fail zone is dry). It sits on the
// bike beside the track component and only watches; the headless program shows nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crank {

class BicycleModel;

class RideEffects : public Component {
 public:
  float landingSpeedForDust = 2.5f;   // m/s down at touch-down
  float landingSpeedForShake = 5.0f;
  float skidSpeed = 15.0f;            // km/h above which a hard brake raises dust

  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;

 private:
  Vec3 wheelContact() const;
  bool overWater(const Vec3& at, float& surfaceY) const;

  BicycleModel* bike_ = nullptr;
  bool wasGrounded_ = true;
  float fallSpeed_ = 0.0f;   // fastest downward speed of this jump
  float skidClock_ = 0.0f;
};

}  // namespace crank
