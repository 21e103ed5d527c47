/*
 * Turns canvas points and key names into SDL events and pushes them onto SDL's queue, so nothing
 * happens until the window's loop next polls. Pointer calls share one mapping from canvas to
 * window, worked out anew from the window's current size.
 */
#include "app/window/WindowEvents.h"

#include "app/controls/CanvasLayout.h"
#include "app/window/input/KeyboardMap.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

// The result is in window units, not drawable pixels, as SDL mouse events are. Without a current
// runtime the fit comes from the window's shape alone.
static Vec2 toWindow(SDL_Window* window, Vec2 canvas) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const CanvasFit fit = Runtime::hasCurrent() ? CanvasLayout::fitFor(Runtime::current(), fw, fh) : CanvasFit::forWindow(fw, fh);
  return fit.toScreen(canvas);
}

void WindowEvents::mouseButton(SDL_Window* window, Vec2 canvasPoint, bool down) {
  // The motion goes first, so the pointer is already at the point when the button event arrives.
  const Vec2 p = toWindow(window, canvasPoint);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window);
  e.motion.x = static_cast<Sint32>(p.x);
  e.motion.y = static_cast<Sint32>(p.y);
  SDL_PushEvent(&e);
  SDL_Event b{};
  b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  b.button.windowID = SDL_GetWindowID(window);
  b.button.button = SDL_BUTTON_LEFT;
  b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  b.button.clicks = 1;
  b.button.x = static_cast<Sint32>(p.x);
  b.button.y = static_cast<Sint32>(p.y);
  SDL_PushEvent(&b);
}

void WindowEvents::click(SDL_Window* window, Vec2 canvasPoint) {
  mouseButton(window, canvasPoint, true);
  mouseButton(window, canvasPoint, false);
}

void WindowEvents::finger(SDL_Window* window, SDL_FingerID id, Vec2 canvasPoint, bool down) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const Vec2 p = toWindow(window, canvasPoint);
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window: x 320 in a window 1280 wide becomes
  // 0.25. A zero size divides by 1.
  e.tfinger.x = p.x / static_cast<float>(w > 0 ? w : 1);
  e.tfinger.y = p.y / static_cast<float>(h > 0 ? h : 1);
  e.tfinger.pressure = down ? 1.0f : 0.0f;
  e.tfinger.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

bool WindowEvents::key(SDL_Window* window, const std::string& name, bool down) {
  const SDL_Keycode code = KeyboardMap::keycodeOf(name);
  if (code == SDLK_UNKNOWN) return false;
  // Pushed events leave SDL's own modifier state alone: the held shift keys are kept here.
  static Uint16 held = KMOD_NONE;
  const Uint16 bit = code == SDLK_LSHIFT ? KMOD_LSHIFT : code == SDLK_RSHIFT ? KMOD_RSHIFT : KMOD_NONE;
  // Updated before the event is built, so a shift's own press carries its bit and its release does
  // not. Other keys have bit 0 and leave it unchanged.
  held = down ? (held | bit) : (held & ~bit);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  e.key.keysym.mod = held;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  SDL_PushEvent(&e);
  return true;
}

}  // namespace crank::app
