/*
 * Holds named keys and axes as game code polls them, one state per runtime. Changes set the held
 * flag and the down and up edges at once, and endFrame clears the edges, so they last until the
 * frame ends. An observer, if set, is told of a change before it is applied.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace crank {

// Edges come only from a real change of `held`: repeating a press gives no second down. A press
// and release within one frame leave both down and up set.
void InputState::apply(const std::string& name, bool held) {
  Key& k = keys_[name];
  if (held && !k.held) k.down = true;
  if (!held && k.held) k.up = true;
  k.held = held;
  k.releaseAfterFrame = false;
}

void InputState::setKey(const std::string& name, bool held) {
  if (observer_) {
    auto it = keys_.find(name);
    // A key never seen counts as released. Setting a tapped key to held is also a change, since it
    // cancels the pending release.
    const bool changes =
        it == keys_.end() ? held : it->second.held != held || it->second.releaseAfterFrame;
    if (changes) observer_({InputChange::Kind::Key, name, held, 0.0f});
  }
  apply(name, held);
}

void InputState::tapKey(const std::string& name) {
  if (observer_) observer_({InputChange::Kind::Tap, name, true, 0.0f});
  apply(name, true);
  // Must follow apply, which clears this flag.
  keys_[name].releaseAfterFrame = true;
}

void InputState::setAxis(const std::string& name, float value) {
  const float clamped = std::clamp(value, -1.0f, 1.0f);
  if (observer_) {
    auto it = axes_.find(name);
    // An unset axis reads as 0, so setting it to 0 is not reported.
    if (it == axes_.end() ? clamped != 0.0f : it->second != clamped)
      observer_({InputChange::Kind::Axis, name, false, clamped});
  }
  axes_[name] = clamped;
}

bool InputState::key(const std::string& name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.held;
}
bool InputState::keyDown(const std::string& name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.down;
}
bool InputState::keyUp(const std::string& name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second.up;
}
float InputState::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::endFrame() {
  for (auto& [name, k] : keys_) {
    k.down = k.up = false;
    if (k.releaseAfterFrame) {
      k.releaseAfterFrame = false;
      k.held = false;
      k.up = true;  // seen as released in the next frame
    }
  }
}

std::vector<std::string> InputState::heldKeys() const {
  std::vector<std::string> out;
  for (auto& [n, k] : keys_)
    if (k.held) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
struct InstalledInput {
  InputState state;
  bool hooked = false;
};
}  // namespace

InputState& Input::of(Runtime& rt) {
  auto& in = rt.service<InstalledInput>();
  if (!in.hooked) {
    // The hook is added once per runtime; a second one would run endFrame twice and wipe a tap's
    // up edge before anyone saw it.
    in.hooked = true;
    InputState* s = &in.state;
    rt.addFrameEndHook([s] { s->endFrame(); });
  }
  return in.state;
}

InputState& Input::state() { return of(Runtime::current()); }

}  // namespace crank
