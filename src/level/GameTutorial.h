#pragma once
// Numbered instruction messages shown one after another; dismissing the last one completes an
// objective three seconds later. Each message's button calls ShowInstruction with its number.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class GameTutorial : public Component {
 public:
  std::vector<ObjectRef> Instruction;  // message k (1-based) is entry k - 1
  ObjectRef MsgPanel;

  void Start() override;
  void ShowInstruction(int count);

  bool messageUp() const { return nextMsg; }
  int nextToDismiss() const { return x; }

 private:
  Routine ShowNextMsg(int k);
  void showMessage(int number, bool on);

  bool nextMsg = false;
  int x = 0;
};

}  // namespace crank
