#pragma once
// What a reward-calendar claim paid, shown where the player looks: a note on the rewards card
// ("Day 3: +300 coins") for a few seconds, in place of the card's hint, and the coin balance
// counting up from the old amount to the new one. It sits in the main menu beside the
// components that pay the claims.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Signal.h"

namespace crank {

class Text;

class ClaimFeedback : public Component {
 public:
  Text* coins = nullptr;  // the balance that counts up
  Text* note = nullptr;   // says what was paid; its object shows only while it does
  ObjectRef hint;         // hidden while the note shows
  float countSeconds = 1.2f;
  float noteSeconds = 4.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // A claim paid `what`: the note says so and the balance counts up to what it is now.
  void paid(const std::string& what);
  bool noteShown() const { return noteLeft_ > 0.0f; }

 private:
  void showNote(bool on);

  Connection daily_, timed_;
  int balance_ = 0;  // the balance as of the last frame, where a count starts
  int countFrom_ = 0;
  float counted_ = -1.0f;  // seconds into the count; negative: none running
  float noteLeft_ = 0.0f;
};

}  // namespace crank
