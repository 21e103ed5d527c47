#pragma once
// Menus and dialogs by keys and controller: a focus that moves between the controls a
// pointer could reach (the topmost dialog's, else the screen's), by the arrows to the nearest
// one that way and by Tab / Shift+Tab through all of them in order; Enter to press it, Escape
// for the control marked as the way back, P for the one marked as pause. A slider takes Left
// and Right only after Enter (Enter again, Escape or a move away lets it go), so the arrows
// never change a setting by the way. While a ride is on screen the keys belong to the bike:
// only pause and a tip's OK are taken from them.

#include <vector>

#include "app/controls/CanvasLayout.h"

namespace crank::app {

enum class NavIntent { Up, Down, Left, Right, Next, Previous, Accept, Back, Pause };

class MenuNavigation {
 public:
  // Keeps the focus on a control that can be used: back on the one focused before a dialog
  // opened over it, else on the first control of what is on top. Call once a frame.
  void refresh(const std::vector<WidgetItem>& items);
  // Acts on one intent; true when it did something (the key then goes no further).
  bool apply(const std::vector<WidgetItem>& items, NavIntent intent);
  // The focused control's object id; 0 while riding or with nothing to focus.
  long long focused() const { return focus_; }
  // The focused control is a slider: whether it is, and whether it takes Left and Right now.
  enum class SliderFocus { None, Focused, Editing };
  SliderFocus sliderFocus(const std::vector<WidgetItem>& items) const;

  // A ride is on screen: touch controls, and no dialog or loading screen over the view.
  static bool riding(const std::vector<WidgetItem>& items);
  // The controls the keys can reach, in drawing order: usable, visible, not behind a
  // dialog's backdrop, and not touch controls (they are the ride's).
  static std::vector<const WidgetItem*> reachable(const std::vector<WidgetItem>& items);

 private:
  void focusOn(long long id);
  long long firstOf(const std::vector<const WidgetItem*>& controls) const;
  bool move(const std::vector<const WidgetItem*>& controls, float dx, float dy);
  bool step(const std::vector<const WidgetItem*>& controls, int by);  // Tab order, wrapping
  bool page(const std::vector<const WidgetItem*>& controls, bool right);
  bool takeRequested(const std::vector<const WidgetItem*>& controls);

  long long focus_ = 0;
  long long editing_ = 0;  // the slider that takes Left and Right
  std::vector<long long> earlier_;  // focus before each dialog that took it, newest last
};

}  // namespace crank::app
