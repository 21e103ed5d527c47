#pragma once
// Shows the rider's tricks on the ride's message line, where each waits its turn behind a gate
// note rather than being drawn over it: each landed trick's name and points with the combo in
// hand under it, a flip or half turn pressed before the lip ("FLIP READY", or "HOLD TO FLIP"
// once let go of: it fires only if held at the lip) and one that never saw the lip ("TOO
// EARLY"), the manual's length while it is ridden; other stunt hints come through `hint`. It
// also keeps the running score of Free Stunts rides and a best-combo line on the level-complete
// panel. It only reads the ridden bike's TrickScore.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class ScreenNote;
class TrickScore;

class TrickHud : public Component {
 public:
  static constexpr float kShowSeconds = 2.0f;  // game time a landed trick stays on screen
  static constexpr float kManualShown = 0.5f;  // s on the back wheel before the manual shows
  // The best combo's names on the level-complete panel's one line, at most.
  static constexpr size_t kBestComboChars = 44;

  std::vector<ObjectRef> bikes;     // the scene's bikes; the active one is read
  ComponentRef<ScreenNote> line;    // the ride's message line
  ComponentRef<Text> trickText;     // "BACK FLIP +1000": the line's own text
  ComponentRef<Text> comboText;     // "COMBO x2  2400": the line's second line
  ObjectRef scoreCard;              // shown in Free Stunts rides only
  ComponentRef<Text> scoreText;     // "SCORE 3400"
  ComponentRef<Text> bestComboText; // on the level-complete panel

  void Update() override;
  // A word about a stunt that did not happen, on the message line ("TOO EARLY").
  void hint(const std::string& message);

  TrickScore* score();

 private:
  // A message that lasts as long as what it tells (a stunt waiting for the lip, a manual).
  static constexpr float kLiveSeconds = 60.0f;
  int post(const std::string& message, const std::string& detail, float seconds = kShowSeconds);
  void dismiss(int& ticket);
  void showLive(int& ticket, const std::string& message);

  ComponentRef<TrickScore> score_;
  int landedSeen_ = 0;
  float lostSeen_ = -100.0f;
  float tooEarlySeen_ = -100.0f;
  int readyTicket_ = 0, manualTicket_ = 0;
};

}  // namespace crank
