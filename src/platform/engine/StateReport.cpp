/*
 * Builds the state object by writing the runtime's own keys first and then letting the named
 * reporters add to it.
 */
#include "platform/engine/StateReport.h"

#include <vector>

#include "platform/engine/Runtime.h"

namespace crank {

static std::vector<std::pair<std::string, StateReport::Reporter>>& reporters() {
  // Created on first use, so add() also works from static initialisers in other source files.
  static std::vector<std::pair<std::string, StateReport::Reporter>> r;
  return r;
}

void StateReport::add(const std::string& name, Reporter reporter) {
  for (auto& [n, r] : reporters())
    if (n == name) {
      r = std::move(reporter);
      return;
    }
  reporters().emplace_back(name, std::move(reporter));
}

nlohmann::ordered_json StateReport::collect(Runtime& rt) {
  nlohmann::ordered_json j;
  const auto& t = rt.time();
  j["scene"] = rt.scenes().activeScene().name;
  j["timeScale"] = t.timeScale;
  j["frame"] = t.frameCount;
  j["time"] = t.time;
  j["unscaledTime"] = t.unscaledTime;
  // A reporter that assigns an existing key overwrites the value above.
  for (auto& [n, r] : reporters()) r(rt, j);
  return j;
}

}  // namespace crank
