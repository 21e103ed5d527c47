#pragma once
// Named keys and axes of one runtime. Every input device (keyboard, mouse and touch on the
// on-screen buttons, game controller) and the script driver write here; game code reads
// "held", "went down this frame" and "went up this frame". The edges clear at the end of
// each frame.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace crank {

class Runtime;

// One change a device, a script or the bot made, as a recorder hears it.
struct InputChange {
  enum class Kind { Key, Tap, Axis };
  Kind kind = Kind::Key;
  std::string name;
  bool held = false;   // Key
  float value = 0.0f;  // Axis, after clamping
};

class InputState {
 public:
  // Hears every change that has an effect (a key set to what it already is, or an axis to its
  // value, is not heard). One listener; an empty function stops it.
  void setObserver(std::function<void(const InputChange&)> observer) {
    observer_ = std::move(observer);
  }

  void setKey(const std::string& name, bool held);
  // Down now, released automatically after one frame.
  void tapKey(const std::string& name);
  void setAxis(const std::string& name, float value);  // clamped to -1..1

  bool key(const std::string& name) const;
  bool keyDown(const std::string& name) const;
  bool keyUp(const std::string& name) const;
  float axis(const std::string& name) const;

  void endFrame();
  std::vector<std::string> heldKeys() const;

 private:
  struct Key {
    bool held = false, down = false, up = false, releaseAfterFrame = false;
  };
  std::unordered_map<std::string, Key> keys_;
  std::unordered_map<std::string, float> axes_;
  std::function<void(const InputChange&)> observer_;

  void apply(const std::string& name, bool held);
};

// The running runtime's input, as game code reads it; installs its end-of-frame hook once.
struct Input {
  static InputState& state();
  static InputState& of(Runtime& rt);
  static bool GetKey(const std::string& name) { return state().key(name); }
  static bool GetKeyDown(const std::string& name) { return state().keyDown(name); }
  static bool GetKeyUp(const std::string& name) { return state().keyUp(name); }
  static float GetAxis(const std::string& name) { return state().axis(name); }
};

}  // namespace crank
