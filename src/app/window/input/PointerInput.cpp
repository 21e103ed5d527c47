/*
 * Collects mouse and finger events into one State per pointer, which takeFrame turns into samples
 * once a frame. Presses and releases are latched until then, so the events between two calls add
 * up rather than overwrite each other.
 */
#include "app/window/input/PointerInput.h"

namespace crank::app {

// Clearing the top two bits keeps the key from being negative, so no finger can collide with
// kMouse, which is -1.
static long long fingerKey(SDL_FingerID f) { return static_cast<long long>(f & 0x3fffffffffffffffLL); }

void PointerInput::press(long long id, Vec2 at) {
  State& s = pointers_[id];
  s.screen = at;
  s.down = s.pressed = true;
}

// The entry stays in the map so that takeFrame can still report the release; a pointer that was
// never pressed or seen is ignored.
void PointerInput::release(long long id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.screen = at;
  it->second.down = false;
  it->second.released = true;
}

bool PointerInput::handle(const SDL_Event& e, int ww, int wh) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Motion may create the mouse's entry, so hovering works before the first click. Finger
      // motion below only updates a finger already known.
      pointers_[kMouse].screen = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        press(kMouse, at);
      else
        release(kMouse, at);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
      const Vec2 at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      const long long id = fingerKey(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        press(id, at);
      else if (e.type == SDL_FINGERUP)
        release(id, at);
      else if (auto it = pointers_.find(id); it != pointers_.end())
        it->second.screen = at;
      return true;
    }
    default:
      return false;
  }
}

std::vector<PointerSample> PointerInput::takeFrame(const CanvasFit& fit) {
  std::vector<PointerSample> out;
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    State& s = it->second;
    // A tap that began and ended since the last call is reported once as both down and released,
    // then its entry is erased.
    out.push_back({it->first, fit.toCanvas(s.screen), s.down || s.pressed, s.released});
    s.pressed = s.released = false;
    // A lifted finger is gone; the mouse stays for hovering.
    if (!s.down && it->first != kMouse)
      it = pointers_.erase(it);
    else
      ++it;
  }
  return out;
}

bool PointerInput::anyDown() const {
  for (auto& [id, s] : pointers_)
    if (s.down) return true;
  return false;
}

// Marks held pointers as released instead of erasing them, so the next takeFrame still reports the
// release.
void PointerInput::releaseAll() {
  for (auto& [id, s] : pointers_)
    if (s.down) {
      s.down = false;
      s.released = true;
    }
}

}  // namespace crank::app
