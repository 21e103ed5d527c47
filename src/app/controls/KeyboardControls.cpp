/*
 * Offers each key press to the menus first and passes on to the held-key input what they do not
 * take.
 */
#include "app/controls/KeyboardControls.h"

#include "platform/touch/TouchInput.h"

namespace crank::app {

KeyboardControls::KeyboardControls(Runtime& rt) : rt_(rt), keyboard_(TouchInput::of(rt)) {}

bool KeyboardControls::key(const std::string& name, bool down, bool shift, bool repeat,
                           std::vector<WidgetItem>& items, Vec2 canvas) {
  if (down) {
    auto intent = KeyboardInput::intentOf(name, shift);
    // Held arrows step through a list; a held Enter presses once.
    if (repeat && intent &&
        (*intent == NavIntent::Accept || *intent == NavIntent::Back || *intent == NavIntent::Pause))
      intent.reset();
    if (intent && nav_.apply(items, *intent)) {
      items = CanvasLayout::collect(rt_, canvas);
      return true;
    }
  }
  // Releases come here even when the menus took the press, so a key held while a dialog opens does
  // not stay stuck down. Repeats are dropped because the key is already held.
  if (!repeat) keyboard_.key(name, down);
  return false;
}

void KeyboardControls::key(const std::string& name, bool down) {
  if (onScriptKey) onScriptKey();
  auto items = CanvasLayout::collect(rt_);
  nav_.refresh(items);
  key(name, down, false, false, items);
}

}  // namespace crank::app
