#pragma once
// What the script command `state` prints: one JSON object. The runtime adds the scene, time
// scale, frame and game time; each subsystem adds its own keys through a reporter.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace crank {

class Runtime;

class StateReport {
 public:
  using Reporter = std::function<void(Runtime&, nlohmann::ordered_json&)>;
  // Reporters run in the order added; adding under an existing name replaces it.
  static void add(const std::string& name, Reporter reporter);
  static nlohmann::ordered_json collect(Runtime& rt);
};

}  // namespace crank
