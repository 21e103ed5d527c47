/*
 * Turns one frame of pointer samples into presses, toggles, slider values and touch control
 * states. Each sample is tested against the items from last to first, and the object where a
 * pointer went down is remembered by pointer id, so later samples act on that object wherever the
 * pointer moves. What touches the on-screen controls is gathered over the whole loop and applied
 * once at the end, after captures of absent pointers are dropped.
 */
#include "app/window/ui/PointerRouter.h"

#include <algorithm>
#include <map>

#include "platform/engine/Runtime.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {

static bool takesPointer(const WidgetItem& it) {
  if (!it.receivesPointer) return false;
  if (auto* img = it.object->GetComponent<Image>(); img && img->enabled()) return true;
  auto* s = it.object->GetComponent<Selectable>();
  return s && s->enabled();
}

static Selectable* controlOn(GameObject& obj) {
  // A disabled control is passed over and the search goes on through its parents; an Image with no
  // enabled control above it gives null and so swallows the hit.
  for (Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<Selectable>(); s && s->enabled()) return s;
  return nullptr;
}

Selectable* PointerRouter::controlAt(const std::vector<WidgetItem>& items, Vec2 p) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->rect.contains(p) && takesPointer(*it)) return controlOn(*it->object);
  return nullptr;
}

const WidgetItem* PointerRouter::itemOf(const std::vector<WidgetItem>& items, const GameObject* obj) {
  for (auto& it : items)
    if (it.object == obj) return &it;
  return nullptr;
}

static void dragSlider(Slider& s, const CanvasRect& r, Vec2 p) {
  if (!s.canInteract() || r.w <= 0) return;
  // With r.x 100 and r.w 200, a pointer at 150 gives t 0.25, which on a 0 to 10 slider sets 2.5.
  // Beyond the ends the clamp holds the nearest limit.
  const float t = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
  s.setValue(s.minValue + t * (s.maxValue - s.minValue));
}

void PointerRouter::update(Runtime& rt, const std::vector<WidgetItem>& items,
                           const std::vector<PointerSample>& pointers) {
  std::set<TouchControl*> touched;
  std::map<TouchControl*, Vec2> dragged;  // where the pointer is on each control it holds
  pressed_.clear();
  hovered_ = 0;
  for (const PointerSample& ptr : pointers) {
    Selectable* under = controlAt(items, ptr.position);
    if (ptr.id < 0 && under) hovered_ = under->gameObject().id();  // the mouse
    auto cap = captured_.find(ptr.id);
    // A press on nothing is captured as 0, so sliding onto a button afterwards does not capture
    // that button.
    if (ptr.down && cap == captured_.end())
      cap = captured_.emplace(ptr.id, under ? under->gameObject().id() : 0).first;

    // This goes by what is under the pointer now, not by the capture, so a finger sliding from one
    // pad to the next holds the new one.
    if (auto* touch = dynamic_cast<TouchControl*>(under); touch && ptr.down) {
      touched.insert(touch);
      pressed_.insert(touch->gameObject().id());
    }
    if (cap == captured_.end()) continue;

    GameObject* target = cap->second ? rt.objectById(cap->second) : nullptr;
    Selectable* control = target ? target->GetComponent<Selectable>() : nullptr;
    if (auto* touch = dynamic_cast<TouchControl*>(control); touch && ptr.down) {
      const WidgetItem* item = itemOf(items, target);
      // A control that holds its pointer stays touched after the finger leaves its rectangle.
      if (touch->holdsPointer()) touched.insert(touch);
      // The position becomes -1 to 1 across the rectangle: 50 units into a width of 200 gives
      // -0.5. It is not clamped, so outside the rectangle it goes past 1.
      if (item && item->rect.w > 0 && item->rect.h > 0)
        dragged[touch] = {(ptr.position.x - item->rect.x) / item->rect.w * 2.0f - 1.0f,
                          (ptr.position.y - item->rect.y) / item->rect.h * 2.0f - 1.0f};
    }
    if (auto* slider = dynamic_cast<Slider*>(control)) {
      if (auto* item = itemOf(items, target)) dragSlider(*slider, item->rect, ptr.position);
    }
    if (control && ptr.down && !ptr.released) pressed_.insert(cap->second);
    // A tap that went down and up within one frame is captured above and clicked here in the same
    // pass.
    if (ptr.released) {
      captured_.erase(cap);
      if (!control || control != under) continue;
      if (auto* button = dynamic_cast<Button*>(control))
        button->press();
      else if (auto* toggle = dynamic_cast<Toggle*>(control); toggle && toggle->canInteract())
        toggle->setIsOn(!toggle->isOn());
    }
  }
  // Pointers that vanished without a release (a window losing the mouse) let go too.
  for (auto it = captured_.begin(); it != captured_.end();) {
    bool live = std::any_of(pointers.begin(), pointers.end(), [&](auto& p) { return p.id == it->first; });
    it = live ? std::next(it) : captured_.erase(it);
  }
  for (auto* touch : rt.FindObjectsOfType<TouchControl>()) touch->setHeld(touched.count(touch) > 0);
  for (auto& [touch, local] : dragged)
    if (touched.count(touch)) touch->dragTo(local);
}

}  // namespace crank::app
