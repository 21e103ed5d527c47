#pragma once
// Turns a claimed day of the reward calendar into coins and, on two days, a bike. Listens
// while enabled (it sits in the main menu).

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"

namespace crank {

class IntegrationDailyRewards : public Component {
 public:
  static constexpr int kFourthBike = 3;
  static constexpr int kFifthBike = 4;

  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeDailyRewards(int day);

 private:
  Connection claims_;
};

}  // namespace crank
