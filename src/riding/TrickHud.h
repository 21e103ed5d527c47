#pragma once
// Shows the rider's tricks: the last trick's name and points and the combo in hand for a
// moment after each landing, a flip or half turn pressed before the lip ("FLIP READY", or
// "HOLD TO FLIP" once let go of: it fires only if held at the lip) and one that never saw the
// lip ("TOO EARLY"), the manual's length while it is ridden, the running score in Free Stunts rides, and a best-combo line on
// the level-complete panel. It only reads the ridden bike's TrickScore.

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class TrickScore;

class TrickHud : public Component {
 public:
  static constexpr float kShowSeconds = 2.0f;  // game time a landed trick stays on screen
  static constexpr float kManualShown = 0.5f;  // s on the back wheel before the manual shows

  std::vector<ObjectRef> bikes;     // the scene's bikes; the active one is read
  ComponentRef<Text> trickText;     // "BACK FLIP +1000"
  ComponentRef<Text> comboText;     // "COMBO x2  2400"
  ObjectRef scoreCard;              // shown in Free Stunts rides only
  ComponentRef<Text> scoreText;     // "SCORE 3400"
  ComponentRef<Text> bestComboText; // on the level-complete panel

  void Update() override;

  TrickScore* score();

 private:
  ComponentRef<TrickScore> score_;
};

}  // namespace crank
