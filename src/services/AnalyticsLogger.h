#pragma once
// The one call through which the game reports analytics events. Placed in a scene, the
// component starts the analytics service's dependency check.

#include <string>

#include "platform/engine/Component.h"

namespace crank {

class AnalyticsLogger : public Component {
 public:
  void Awake() override;

  static void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
};

}  // namespace crank
