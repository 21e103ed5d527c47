#pragma once
// A short note on screen that clears itself: "Gate 1 of 3" after a gate that is not the
// last, "Checkpoint" at a checkpoint. A new note replaces the one on show and gets its own
// full time; the wait is in game time, so a pause holds the note.

#include <string>

#include "platform/engine/Component.h"

namespace crank {

class Text;

class ScreenNote : public Component {
 public:
  Text* text = nullptr;  // its object is shown and hidden
  float seconds = 1.6f;

  void Show(const std::string& message);
  bool showing() const;

 private:
  Routine HideLater(int shown);
  int shown_ = 0;
};

}  // namespace crank
