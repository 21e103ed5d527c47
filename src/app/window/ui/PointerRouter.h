#pragma once
// Mouse and fingers on the widgets. A pointer hits the topmost widget under it that takes
// pointers (an Image or a control); the hit goes to the nearest control on it or above it,
// or is swallowed (a panel in front of the menu). Buttons click when released over the
// control they went down on, toggles flip the same way, sliders follow the pointer while
// held, and on-screen touch controls are held while any pointer is down on them.

#include <map>
#include <set>
#include <vector>

#include "app/controls/CanvasLayout.h"

namespace crank {
class Runtime;
class Selectable;
}  // namespace crank

namespace crank::app {

struct PointerSample {
  long long id = 0;       // the mouse, or one finger
  Vec2 position{0.0f};    // canvas units
  bool down = false;      // held now, or pressed and released since the last frame
  bool released = false;  // went up since the last frame
};

class PointerRouter {
 public:
  // Applies one frame of pointers to the widgets; called between frames.
  void update(Runtime& rt, const std::vector<WidgetItem>& items,
              const std::vector<PointerSample>& pointers);

  // The control under a pointer, or null (also null when a widget in front swallows it).
  static Selectable* controlAt(const std::vector<WidgetItem>& items, Vec2 canvasPos);
  static const WidgetItem* itemOf(const std::vector<WidgetItem>& items, const GameObject* obj);

  // For drawing: the control under the mouse and those held by a pointer.
  long long hoveredObject() const { return hovered_; }
  bool isPressed(long long objectId) const { return pressed_.count(objectId) > 0; }

 private:
  std::map<long long, long long> captured_;  // pointer -> object id of the control it went down on
  std::set<long long> pressed_;
  long long hovered_ = 0;
};

}  // namespace crank::app
