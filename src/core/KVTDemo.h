#pragma once
// Demonstration buttons for the gameplay scene: each passes straight on to GameManager.

#include "platform/engine/Component.h"

namespace crank {

class KVTDemo : public Component {
 public:
  void TaskComplete();
  void GameLoose(int index);
  void PauseTimer();
  void ResumeTimer();
};

}  // namespace crank
