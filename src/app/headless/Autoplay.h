#pragma once
// --autoplay: the riding bot rides one level of the real gameplay scene, headless. The choice
// goes in through GameManager as the menus would leave it; the level's own controller runs the
// clock, pays the reward and saves, exactly as for a player. One line a second tells where the
// bike is; the last line tells how the ride ended.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/headless/ProgramOptions.h"
#include "app/headless/RideOutcome.h"
#include "core/RideRecords.h"

namespace crank {
class Runtime;
}

namespace crank::app {

struct AutoplayResult {
  bool completed = false;
  int exitCode = 2;         // 0 completed, 1 failed or out of time, 2 could not start
  std::string outcome;      // the last line printed
  double seconds = 0.0;     // frame time the ride took
  float clockLeft = 0.0f;   // level time left at the end, seconds
  int revives = 0;
  int restarts = 0;         // times the bot pressed restart
  float checkpointGap = 0.0f;  // longest ride, seconds, between checkpoints (start and finish count)
  BikePose finalPose{};
  // As the ride records keep it for a player: seconds from GO to the last gate, the splits
  // at each checkpoint and gate, the medal earned (completed rides only).
  double rideSeconds = 0.0;
  std::vector<double> splits;
  Medal medal = Medal::None;
};

// Rides options.mode / options.level with bike options.bike and prints the ride to `out`;
// a ride that cannot start (exit code 2) prints nothing and says why in `outcome`. A test may
// look at the ride after every frame through `afterFrame`.
AutoplayResult rideWithBot(const ProgramOptions& options, std::ostream& out,
                           const std::function<void(Runtime&)>& afterFrame = {});
int runAutoplay(const ProgramOptions& options, std::ostream& out, std::ostream& err);
// Makes --autoplay of the headless program use runAutoplay.
void installAutoplay();

}  // namespace crank::app
