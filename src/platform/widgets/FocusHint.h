#pragma once
// How a control takes part in keyboard and controller play, beyond being focusable: which
// control a screen or dialog opens focused on, which one Escape, P or Enter press without
// moving the focus there first (Back, Pause, a tip's OK while riding), which ones Left and
// Right press from anywhere on their screen (paging), and a request to take the focus now.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace crank {

class FocusHint : public Component {
 public:
  bool first = false;   // focused when its screen or dialog opens
  bool back = false;    // Escape and the controller's B: close, stay, go back
  bool pause = false;   // P, the controller's Start, and Escape while riding: pause, resume
  bool accept = false;  // Enter, Space and A press it while riding too (a tip's OK)
  bool pageLeft = false;   // Left presses it, wherever the focus is on its screen
  bool pageRight = false;  // Right presses it, wherever the focus is on its screen
  bool grab = false;  // takes the focus as soon as the keys can reach it (then clears)

  // The hint on a control, added if it has none yet.
  static FocusHint& on(Component& control) {
    GameObject& obj = control.gameObject();
    if (auto* h = obj.GetComponent<FocusHint>()) return *h;
    return obj.AddComponent<FocusHint>();
  }
  // Asks for the focus to move to this control (a choice that leads on to it).
  static void take(Component& control) { on(control).grab = true; }
};

}  // namespace crank
