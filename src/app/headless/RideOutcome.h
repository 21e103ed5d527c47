#pragma once
// How a headless ride of a level ends and the line that says so, for the bot's ride and a
// replay alike: the same words, so a replay can be checked against the ride it recorded.

#include <array>
#include <string>

namespace crank {
class KVT_GameController;
struct LevelDefinition;
class Runtime;
}  // namespace crank

namespace crank::app {

enum class RideEnd { Riding, Completed, Failed };

// Completed when the complete panel (or the final one) shows, failed when the failed one does.
RideEnd rideEndOf(const KVT_GameController& gc);

struct RideSummary {
  std::string levelName;  // "Career level 1 \"First Pedals\""
  RideEnd end = RideEnd::Riding;
  double seconds = 0.0;
  float clockLeft = 0.0f;
  int revives = 0;
  int coinsBefore = 0, coinsAfter = 0;
};

// The player's bike where the ride ended: position x, y, z and rotation w, x, y, z (zeros
// when there is no bike). Two rides that went the same way end here bit for bit.
using BikePose = std::array<float, 7>;
BikePose bikePoseOf(Runtime& rt);

std::string clockText(float seconds);  // "01:43"
// "Career level 1 \"First Pedals\"" for the level at that place in its mode (no title: no quotes).
std::string rideLevelName(int mode, int index, const LevelDefinition* def);
// "Outcome: completed Career level 1 ... in 22.2 s, 01:43 left on the clock, 0 revives, coins 0 ->
// 250"
std::string outcomeLine(const RideSummary& s);

}  // namespace crank::app
