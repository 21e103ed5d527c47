#pragma once
// The ride's steering follows the control scheme chosen in the settings: the left and right
// buttons, an on-screen wheel ("Wheel"), or tilting the device ("Tilt"). Without a tilt sensor
// Tilt keeps the buttons and says nothing (the Controls button never offers it there); with
// one, a short notice under the clock says how to steer.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/input/VehicleControlSettings.h"

namespace crank {

class Runtime;
struct TouchLayout;

class SteeringScheme : public Component {
 public:
  static constexpr const char* kTiltText = "Tilt the device to steer";
  static constexpr float kNoticeSeconds = 4.0f;

  ObjectRef left, right, wheel, notice;

  void Start() override { apply(); }
  void Update() override;

  // Adds the wheel and the notice to the ride's touch controls, and this scheme to its canvas.
  static SteeringScheme& build(Runtime& rt, const TouchLayout& layout);

 private:
  void apply();
  int shown_ = -1;  // the scheme last applied
  float noticeLeft_ = 0.0f;
};

}  // namespace crank
