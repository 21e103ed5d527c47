/*
 * Moves a focus, kept as an object id, between the controls that a pointer could reach, and turns
 * intents into presses, slider steps and focus moves. Each apply first refreshes the focus against
 * the current items, then rebuilds the reachable list, and then acts either on the ride's hinted
 * controls or on the focused one. Focus changes go through focusOn, which also ends slider editing
 * and remembers the previous control, so that refresh can return to it when a dialog closes. The
 * reachable lists point into the caller's items, which must stay unchanged while they are in use.
 */
#include "app/controls/MenuNavigation.h"

#include <algorithm>
#include <cmath>

#include "app/controls/InputMode.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {
namespace {

constexpr size_t kRemembered = 8;

bool takesPointer(const WidgetItem& it) {
  if (!it.receivesPointer || it.alpha <= 0.01f) return false;
  if (auto* img = it.object->GetComponent<Image>(); img && img->enabled()) return true;
  auto* s = it.object->GetComponent<Selectable>();
  return s && s->enabled();
}

// Climbs to the nearest enabled Selectable, so a picture or label on a button counts as the
// button.
Selectable* controlOn(GameObject& obj) {
  for (Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<Selectable>(); s && s->enabled()) return s;
  return nullptr;
}

// What a pointer at p would reach, leaving the touch controls out of it.
Selectable* controlAt(const std::vector<WidgetItem>& items, Vec2 p) {
  // Goes from the last drawn item back. The first one that takes the pointer decides, even if it
  // has no control, which is how a dialog's backdrop shuts off what lies under it.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->rect.contains(p) && takesPointer(*it) && !InputMode::partOfTouchControls(*it)) return controlOn(*it->object);
  return nullptr;
}

Vec2 centre(const CanvasRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

bool coversCanvas(const WidgetItem& it) {
  return it.rect.x <= 0 && it.rect.y <= 0 && it.rect.x + it.rect.w >= kCanvasWidth &&
         it.rect.y + it.rect.h >= kCanvasHeight;
}

const FocusHint* hintOf(const WidgetItem& it) {
  auto* h = it.object->GetComponent<FocusHint>();
  return h && h->enabled() ? h : nullptr;
}

// The result says whether the control reacted; a control that is neither a Button nor a Toggle
// gives false.
bool press(Selectable& control) {
  if (auto* b = dynamic_cast<Button*>(&control)) return b->press();
  if (auto* t = dynamic_cast<Toggle*>(&control); t && t->canInteract()) {
    t->setIsOn(!t->isOn());
    return true;
  }
  return false;
}

// The topmost reachable control with the wanted hint, pressed.
bool pressHinted(const std::vector<const WidgetItem*>& controls, bool FocusHint::*role) {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (const FocusHint* h = hintOf(**it); h && h->*role)
      if (auto* s = (*it)->object->GetComponent<Selectable>()) return press(*s);
  return false;
}

}  // namespace

bool MenuNavigation::riding(const std::vector<WidgetItem>& items) {
  bool controls = false;
  for (const WidgetItem& it : items) {
    // Any full-canvas widget that takes the pointer ends the riding state, whatever its place in
    // the list.
    if (coversCanvas(it) && takesPointer(it) && !InputMode::partOfTouchControls(it)) return false;
    controls = controls || it.object->GetComponent<TouchControl>() != nullptr;
  }
  return controls;
}

std::vector<const WidgetItem*> MenuNavigation::reachable(const std::vector<WidgetItem>& items) {
  std::vector<const WidgetItem*> out;
  for (const WidgetItem& it : items) {
    auto* s = it.object->GetComponent<Selectable>();
    if (!s || !s->enabled() || !s->canInteract() || dynamic_cast<TouchControl*>(s) || it.alpha <= 0.05f) continue;
    // Tests only the centre: a control whose middle is covered by something else is left out, even
    // if its edges show.
    if (controlAt(items, centre(it.rect)) == s) out.push_back(&it);
  }
  return out;
}

long long MenuNavigation::firstOf(const std::vector<const WidgetItem*>& controls) const {
  if (controls.empty()) return 0;
  // The topmost marked control: a dialog's comes after the screen's under it.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (const FocusHint* h = hintOf(**it); h && h->first) return (*it)->object->id();
  return controls.front()->object->id();
}

void MenuNavigation::focusOn(long long id) {
  if (id == focus_) return;
  // Moving away lets go of a slider, so arrows cannot go on changing one that lost the focus.
  editing_ = 0;
  if (focus_) {
    // Removing the id first keeps each one in the list once, at its latest position; beyond
    // kRemembered the oldest goes.
    earlier_.erase(std::remove(earlier_.begin(), earlier_.end(), focus_), earlier_.end());
    earlier_.push_back(focus_);
    if (earlier_.size() > kRemembered) earlier_.erase(earlier_.begin());
  }
  focus_ = id;
}

void MenuNavigation::refresh(const std::vector<WidgetItem>& items) {
  if (riding(items)) {
    focusOn(0);
    return;
  }
  // Controls that went away (a closed dialog's) are forgotten: a dialog opened again starts
  // on its first control, not on the one its last visit ended on.
  std::erase_if(earlier_, [&](long long id) {
    return std::none_of(items.begin(), items.end(), [id](const WidgetItem& it) { return it.object->id() == id; });
  });
  const auto controls = reachable(items);
  // A requested focus comes before the check of the current one, since it must win even while the
  // old control is still usable.
  if (takeRequested(controls)) return;
  auto usable = [&](long long id) {
    return id && std::any_of(controls.begin(), controls.end(), [&](auto* c) { return c->object->id() == id; });
  };
  if (usable(focus_)) return;
  // A dialog closed: back to what was focused under it.
  for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
    if (usable(*it)) {
      const long long id = *it;
      // Drops the id found and everything newer. With earlier_ holding 5, 9, 12 and 9 usable, only
      // 5 stays, and focusOn then adds the control being left.
      earlier_.erase(std::next(it).base(), earlier_.end());
      focusOn(id);
      return;
    }
  focusOn(firstOf(controls));
}

// Clears every grab flag it meets, so a request counts once; if several controls ask, the last in
// drawing order gets the focus.
bool MenuNavigation::takeRequested(const std::vector<const WidgetItem*>& controls) {
  long long wanted = 0;
  for (auto* c : controls)
    if (auto* h = c->object->GetComponent<FocusHint>(); h && h->grab) {
      h->grab = false;
      wanted = c->object->id();
    }
  if (wanted) focusOn(wanted);
  return wanted != 0;
}

MenuNavigation::SliderFocus MenuNavigation::sliderFocus(const std::vector<WidgetItem>& items) const {
  for (const WidgetItem& it : items)
    if (focus_ && it.object->id() == focus_ && it.object->GetComponent<Slider>())
      return editing_ == focus_ ? SliderFocus::Editing : SliderFocus::Focused;
  return SliderFocus::None;
}

bool MenuNavigation::step(const std::vector<const WidgetItem*>& controls, int by) {
  if (controls.empty()) return false;
  const int n = static_cast<int>(controls.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (controls[static_cast<size_t>(i)]->object->id() == focus_) at = i;
  // Without a focus, forward starts at the first control and backward at the last. The second
  // remainder keeps the index positive: with 4 controls, going back from 0 gives (-1 + 4) % 4 = 3.
  const int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  focusOn(controls[static_cast<size_t>(next)]->object->id());
  return true;
}

// Left and Right page a screen that has paging buttons (the bike shop), wherever the focus
// is; the end of the list shows only the other one, and the key does nothing there.
bool MenuNavigation::page(const std::vector<const WidgetItem*>& controls, bool right) {
  bool paged = false;
  Selectable* wanted = nullptr;
  for (auto* c : controls)
    if (const FocusHint* h = hintOf(*c); h && (h->pageLeft || h->pageRight)) {
      paged = true;
      if (right ? h->pageRight : h->pageLeft) wanted = c->object->GetComponent<Selectable>();
    }
  // Pressed only after the loop, because a press may change the screen that the list describes.
  if (wanted) press(*wanted);
  return paged;
}

bool MenuNavigation::move(const std::vector<const WidgetItem*>& controls, float dx, float dy) {
  const WidgetItem* from = nullptr;
  for (auto* c : controls)
    if (c->object->id() == focus_) from = c;
  if (!from) return false;
  if (auto* slider = from->object->GetComponent<Slider>(); slider && dx != 0.0f && editing_ == focus_) {
    // A tenth of the range per key: a slider from 0 to 1 moves by 0.1, one with whole numbers by
    // 1. Up and Down skip this branch and move the focus.
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) * 0.1f;
    slider->setValue(slider->value() + dx * step);
    return true;
  }
  if (dx != 0.0f && page(controls, dx > 0)) return true;
  // The nearest control that way, preferring those in line with the focused one (their
  // extents overlap across the move) over nearer ones off to the side.
  const CanvasRect& f = from->rect;
  const Vec2 c = centre(f);
  const WidgetItem* best = nullptr;
  float bestScore = 0.0f;
  for (auto* cand : controls) {
    if (cand == from) continue;
    const CanvasRect& r = cand->rect;
    const Vec2 p = centre(r);
    // The candidate's centre must lie at least one unit further along the direction of the move.
    if ((p.x - c.x) * dx + (p.y - c.y) * dy < 1.0f) continue;
    const float gap = dx > 0 ? r.x - (f.x + f.w) : dx < 0 ? f.x - (r.x + r.w) : dy > 0 ? r.y - (f.y + f.h) : f.y - (r.y + r.h);
    const bool inLine = dx != 0.0f ? r.y < f.y + f.h && f.y < r.y + r.h : r.x < f.x + f.w && f.x < r.x + r.w;
    const float across = dx != 0.0f ? std::fabs(p.y - c.y) : std::fabs(p.x - c.x);
    // The 1e6 makes any control in line beat those to the side: 300 units away in line scores 300,
    // while 20 away and 100 across scores 1000220. Among those in line, sideways distance weighs
    // less.
    const float score = (inLine ? 0.0f : 1e6f) + std::max(0.0f, gap) + across * (inLine ? 0.5f : 2.0f);
    if (!best || score < bestScore) best = cand, bestScore = score;
  }
  if (best) focusOn(best->object->id());
  // True even when nothing lies that way, so the arrow is not passed on to the game while a
  // control has the focus.
  return true;
}

bool MenuNavigation::apply(const std::vector<WidgetItem>& items, NavIntent intent) {
  refresh(items);
  const auto controls = reachable(items);
  if (riding(items)) {
    // With no tip to accept this is false, and the key goes on to the game.
    if (intent == NavIntent::Accept) return pressHinted(controls, &FocusHint::accept);
    if (intent == NavIntent::Back || intent == NavIntent::Pause) return pressHinted(controls, &FocusHint::pause);
    return false;
  }
  switch (intent) {
    case NavIntent::Up: return move(controls, 0, -1);
    case NavIntent::Down: return move(controls, 0, 1);
    case NavIntent::Left: return move(controls, -1, 0);
    case NavIntent::Right: return move(controls, 1, 0);
    case NavIntent::Next: return step(controls, 1);
    case NavIntent::Previous: return step(controls, -1);
    case NavIntent::Back:
      if (editing_) {
        editing_ = 0;  // lets go of the slider first
        return true;
      }
      return pressHinted(controls, &FocusHint::back);
    case NavIntent::Pause: return pressHinted(controls, &FocusHint::pause);
    case NavIntent::Accept:
      for (auto* c : controls)
        if (c->object->id() == focus_) {
          if (c->object->GetComponent<Slider>()) {
            // Accept switches editing on and off; the value itself changes only in move.
            editing_ = editing_ == focus_ ? 0 : focus_;
            return true;
          }
          if (auto* s = c->object->GetComponent<Selectable>()) {
            press(*s);
            return true;
          }
        }
      return false;
  }
  return false;
}

}  // namespace crank::app
