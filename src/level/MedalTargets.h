#pragma once
// A level's medals: the ride times (seconds from GO to the last gate) that earn gold, silver and
// bronze, or in a Free Stunts park the stunt scores that do. Level files give them as
// "medalTimes" or "medalScores".

#include "core/RideRecords.h"

namespace crank {

struct MedalTargets {
  double gold = 0.0, silver = 0.0, bronze = 0.0;
  bool byScore = false;  // scores: higher is better; times: lower is

  Medal judge(double value) const {
    auto earns = [&](double target) { return byScore ? value >= target : value <= target; };
    return earns(gold)     ? Medal::Gold
           : earns(silver) ? Medal::Silver
           : earns(bronze) ? Medal::Bronze
                           : Medal::None;
  }
};

}  // namespace crank
