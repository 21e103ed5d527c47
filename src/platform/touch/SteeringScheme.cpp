/*
 * Shows the steering controls that match the chosen scheme. build() makes the wheel and a hidden
 * notice and hands them, with the layout's buttons, to a component on the canvas. Start applies
 * the setting; Update then polls it, reapplies on a change and counts the notice down.
 */
#include "platform/touch/SteeringScheme.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/SteeringDevices.h"
#include "platform/touch/TouchControlsLayout.h"
#include "platform/touch/TouchSteeringWheel.h"
#include "platform/widgets/WidgetFactory.h"

namespace crank {

void SteeringScheme::apply() {
  const MobileController mode = VehicleControlSettings::mobileController();
  // Stores the setting, not the outcome, so Tilt without a sensor is not reapplied every frame.
  shown_ = static_cast<int>(mode);
  const bool tilt = mode == MobileController::Gyro && SteeringDevices::of(runtime()).tiltSensor;
  const bool wheelOn = mode == MobileController::SteeringWheel;
  // Buttons are the fallback when neither wheel nor tilt is in effect.
  for (const ObjectRef* b : {&left, &right})
    if (GameObject* o = b->get()) o->SetActive(!wheelOn && !tilt);
  if (GameObject* w = wheel.get()) w->SetActive(wheelOn);
  GameObject* n = notice.get();
  if (!n) return;
  // Leaving Tilt early zeroes the timer, which hides the notice at once.
  noticeLeft_ = tilt ? kNoticeSeconds : 0.0f;
  n->SetActive(noticeLeft_ > 0.0f);
}

void SteeringScheme::Update() {
  if (static_cast<int>(VehicleControlSettings::mobileController()) != shown_) apply();
  if (noticeLeft_ > 0.0f) {
    // Unscaled time lets the notice run out even while game time is stopped.
    noticeLeft_ -= Time::unscaledDeltaTime();
    if (noticeLeft_ <= 0.0f)
      if (GameObject* n = notice.get()) n->SetActive(false);
  }
}

SteeringScheme& SteeringScheme::build(Runtime& rt, const TouchLayout& layout) {
  Transform& c = layout.canvas->transform();
  GameObject& wheel = rt.CreateObject("TouchWheel", &c);
  wheel.AddComponent<RectTransform>().set(70, 548, 160, 160);
  widgets::anchor(wheel, anchors::kBottomLeft);
  wheel.AddComponent<TouchSteeringWheel>();
  // The notice sits on the HUD, not on the touch layer: it must read clearly while that dims.
  // Under the message line, over the sky rather than the bike.
  Text& notice = widgets::label(rt, nullptr, "SteeringNotice", {340, 220, 600, 36}, kTiltText, 22.0f,
                                {1.0f, 0.9f, 0.4f, 1.0f});
  widgets::anchor(notice.gameObject(), anchors::kTop);
  notice.gameObject().SetActive(false);
  auto& scheme = layout.canvas->AddComponent<SteeringScheme>();
  scheme.left = layout.left;
  scheme.right = layout.right;
  scheme.wheel = wheel;
  scheme.notice = notice.gameObject();
  return scheme;
}

}  // namespace crank
