#pragma once
// The flags beside a checkpoint. They stand outside the checkpoint's holder, which is switched
// off a second after the pass, so they stay in the landscape; when a bike rides through the
// volume they swing round to the other side of their poles and turn from the waiting colour
// to the passed one.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class CheckpointFlag : public Component {
 public:
  static constexpr float kFlipSeconds = 0.6f;
  static constexpr Color kWaiting{0.95f, 0.35f, 0.1f, 1.0f};
  static constexpr Color kPassed{0.2f, 0.85f, 0.3f, 1.0f};

  std::vector<ObjectRef> hinges;  // turned about their Y axis; their children are the cloths

  void Pass();
  void Update() override;
  bool passed() const { return passed_; }
  float progress() const { return progress_; }  // 0 waiting .. 1 flipped

 private:
  void show();
  bool passed_ = false;
  float progress_ = 0.0f;
};

// On a checkpoint's volume: tells its flags when a bike (not a loose crate) comes through.
class CheckpointFlagTrigger : public Component {
 public:
  ObjectRef flags;
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace crank
