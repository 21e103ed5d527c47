#pragma once
// What the reward listeners need of the main-menu controller, which lives in the menus layer
// above this one: refreshing its coin labels. Found as a component of the running scene.

namespace crank {

class MainMenuPort {
 public:
  virtual ~MainMenuPort() = default;
  virtual void UpdateCurrency() = 0;
};

}  // namespace crank
