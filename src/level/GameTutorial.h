#pragma once
// Numbered instruction messages shown one after another; dismissing the last one completes an
// objective three seconds later. Each message's button calls ShowInstruction with its number.
// A tip shown before the ride is under way waits for its OK on a panel, and the level clock
// waits with it (so does the countdown, which asks waitingForOk()); the tips before the ride
// follow one another at once. Once the ride is under way a tip goes to the ride's message line
// instead, at a calm moment (never on a ramp or in the air), and clears itself after its time
// as if its OK had been pressed.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class ScreenNote;

class GameTutorial : public Component {
 public:
  std::vector<ObjectRef> Instruction;  // message k (1-based) is entry k - 1
  ObjectRef MsgPanel;
  // Scene wiring; each may be left empty. Without `rideUnderWay` or `messageLine` every tip
  // waits on its panel; without `calmMoment` any moment is calm.
  std::function<bool()> rideUnderWay;
  std::function<bool()> calmMoment;
  ComponentRef<ScreenNote> messageLine;
  float tipSeconds = 4.5f;  // game time a tip stays on the message line

  void Start() override;
  void ShowInstruction(int count);

  bool messageUp() const { return nextMsg; }
  int nextToDismiss() const { return x; }
  // A tip is on its panel, waiting for OK: the ride's clock and countdown hold.
  bool waitingForOk() const { return nextMsg && onPanel_; }

 private:
  Routine ShowNextMsg(int k);
  Routine TipOnTheLine(int k);
  void showMessage(int number, bool on);
  void present(int number);
  void releaseClock();
  std::string messageText(int number) const;

  bool nextMsg = false;
  int x = 0;
  bool onPanel_ = false;
  bool holdsClock_ = false;
  int ticket_ = 0;  // the tip on the message line
};

}  // namespace crank
