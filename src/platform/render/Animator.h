#pragma once
// A small animation state holder: named bool parameters, fired triggers and a playback speed.
// Whoever owns the visuals (the rider rig, a menu animation) reads it and poses its parts.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace crank {

class Animator : public Component {
 public:
  float speed = 1.0f;

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  // A trigger stays set until the animation that uses it consumes it.
  void SetTrigger(const std::string& name) {
    triggers_.push_back(name);
    fired_.push_back(name);
  }
  void ResetTrigger(const std::string& name) { std::erase(triggers_, name); }
  bool consumeTrigger(const std::string& name) {
    auto before = triggers_.size();
    std::erase(triggers_, name);
    return triggers_.size() != before;
  }
  const std::vector<std::string>& pendingTriggers() const { return triggers_; }
  // Every trigger fired since the start, in order (read by tests and the state report).
  const std::vector<std::string>& firedTriggers() const { return fired_; }
  void Play(const std::string& state) { currentState = state; }
  std::string currentState;

 private:
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::vector<std::string> triggers_;
  std::vector<std::string> fired_;
};

}  // namespace crank
