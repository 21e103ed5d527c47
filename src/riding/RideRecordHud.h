#pragma once
// Shows the ride against the player's best: beside the clock, at each checkpoint and gate, the
// split against the best ride's at the same place (green ahead, red behind); on the
// level-complete panel a card with the ride's time and medal, the best time and every split
// against the best. It only reads the scene's RideRecorder.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class RideRecorder;

class RideRecordHud : public Component {
 public:
  static constexpr float kSplitSeconds = 3.0f;  // game time a split stays beside the clock
  // Canvas units from one split line of the card to the next; the card ends under the last.
  static constexpr float kSplitLinePitch = 31.0f;

  ComponentRef<RideRecorder> recorder;
  ObjectRef splitCard;                         // beside the clock, shown while a split is
  ComponentRef<Text> splitText;                // "-1.3 s"
  ObjectRef rideCard;                          // on the level-complete panel
  ComponentRef<Text> timeText;                 // "Time 41.2 s"
  ComponentRef<Text> medalText;                // "GOLD"
  ComponentRef<Text> bestText;                 // "Best 40.8 s" / "New best time!"
  std::vector<ComponentRef<Text>> splitLines;  // "Gate 2  25.1 s  -0.4"

  void Update() override;

  // "41.2 s", "1:05.3"
  static std::string clockText(double seconds);
  // "-1.3 s", "+0.8 s"
  static std::string deltaText(double delta);
  static Color deltaColor(double delta);

 private:
  void showSplit();
  void fillCard();

  size_t splitsSeen_ = 0;
  float splitShownAt_ = -100.0f;
  bool cardFilled_ = false;
};

}  // namespace crank
