/*
 * Animates checkpoint flags once a bike has passed. The trigger climbs from the entering object
 * through its parents until it finds a BicycleModel, then calls Pass, which only sets a latch.
 * Update advances the progress by frame time until it reaches 1, and show() poses the hinges and
 * tints the cloths from that value. Further passes change nothing.
 */
#include "level/CheckpointFlag.h"

#include <algorithm>

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

void CheckpointFlag::Pass() { passed_ = true; }

void CheckpointFlag::Update() {
  if (!passed_ || progress_ >= 1.0f) return;
  progress_ = std::min(1.0f, progress_ + Time::deltaTime() / kFlipSeconds);
  show();
}

void CheckpointFlag::show() {
  // Ease out, with a little overshoot, like cloth caught by the wind of the pass.
  const float t = progress_;
  // At t = 0.5 this gives 1 - 0.25 * -0.1 = 1.025, so the hinge stands at 184.5 degrees, past the
  // 180 it ends on.
  const float swing = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - 2.2f * t);
  const Color c{kWaiting.r + (kPassed.r - kWaiting.r) * t, kWaiting.g + (kPassed.g - kWaiting.g) * t,
                kWaiting.b + (kPassed.b - kWaiting.b) * t, 1.0f};
  for (const ObjectRef& ref : hinges) {
    GameObject* hinge = ref.get();
    if (!hinge) continue;
    hinge->transform().setLocalEulerAngles({0.0f, 180.0f * swing, 0.0f});
    for (Transform* cloth : hinge->transform().children())
      if (auto* mesh = cloth->gameObject().GetComponent<MeshRenderer>()) mesh->color = c;
  }
}

void CheckpointFlagTrigger::OnTriggerEnter(GameObject& other) {
  bool bike = false;
  for (Transform* t = &other.transform(); t && !bike; t = t->parent()) bike = t->gameObject().GetComponent<BicycleModel>();
  if (!bike) return;
  if (GameObject* obj = flags.get())
    if (auto* flag = obj->GetComponent<CheckpointFlag>()) flag->Pass();
}

}  // namespace crank
