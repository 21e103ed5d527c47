#pragma once
// Where every input device meets: the keyboard, the game controller and each on-screen
// control write what they hold under their own source name, and the merged result goes to
// the runtime's InputState whenever it changes. So one device letting go of a key never
// cancels another device (or a script) still holding it. Axes of all sources add up,
// clamped to -1..1.

#include <map>
#include <string>

namespace crank {

class InputState;
class Runtime;

class TouchInput {
 public:
  static TouchInput& of(Runtime& rt);

  void setKey(const std::string& source, const std::string& key, bool held);
  void setAxis(const std::string& source, const std::string& axis, float value);
  // The source lets go of everything it holds (a device unplugged, a control disabled).
  void releaseSource(const std::string& source);

  bool heldBy(const std::string& source, const std::string& key) const;
  float axisOf(const std::string& source, const std::string& axis) const;

 private:
  void bind(InputState& target) { target_ = &target; }
  float mergedAxis(const std::string& axis) const;
  void writeAxis(const std::string& axis, float before);

  InputState* target_ = nullptr;
  std::map<std::string, std::map<std::string, bool>> keys_;   // key -> source -> held
  std::map<std::string, std::map<std::string, float>> axes_;  // axis -> source -> value
};

}  // namespace crank
