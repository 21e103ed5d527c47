#pragma once
// The start countdown of a ride: 3, 2, 1, "GO", one a second in game time, each in its own
// colour with its own beep; then the touch controls become visible and usable. It does not
// begin while `holdWhile` says so (a riding tip waiting for its OK).

#include <functional>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class Text;

class CountDown : public Component {
 public:
  Text* countdownText = nullptr;
  std::vector<Color> Colors;    // aligned to the end: last is "GO", before it 1, 2, 3
  std::vector<AudioClip> Clips;  // aligned the same way
  ObjectRef controlsCanvas;     // carries a CanvasGroup
  int counter = 3;
  std::function<bool()> holdWhile;  // scene wiring, may be empty

  void StartWork();
  void StartCountDownTimer();
  void CallCountDown();
  // The numbers have begun: the ride is under way.
  bool started() const { return started_; }
  bool finished() const { return finished_; }

 private:
  Routine CountDownRoutine();
  AudioSource* Source = nullptr;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace crank
