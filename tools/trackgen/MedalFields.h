#pragma once
// The medal line of a level file: "medalTimes" (seconds from GO to the last gate) or, in a
// Free Stunts park, "medalScores" (stunt points), one line of its own after "Seconds". The
// medal pass writes it from the riding bot's ride; the track generator keeps it as it finds
// it when it writes a level anew, so the two never undo each other.

#include <string>

namespace crank::trackgen {

class MedalFields {
 public:
  // The file's medal line with its line feed, or empty when it has none.
  static std::string lineOf(const std::string& levelText);
  // The text with its medal line replaced by `line` (empty: taken out); a new line goes after
  // the "Seconds" member (else after "index"). Everything else stays byte for byte.
  static std::string withLine(const std::string& levelText, const std::string& line);
  // "  \"medalTimes\": { \"gold\": 16.1, \"silver\": 19.5, \"bronze\": 24.5 },\n"
  static std::string timesLine(double gold, double silver, double bronze);
  static std::string scoresLine(long long gold, long long silver, long long bronze);

  // A timed level's medals from the riding bot's clean ride of it, seconds from GO to the
  // last gate: gold is the bot's own time (to the tenth above), silver a fifth slower and
  // bronze half as slow again (to the half second above).
  static std::string timesFromBotRide(double botSeconds);
  // A Free Stunts park's: the bot does no tricks, so they are set from the trick values. A
  // back flip with a few hops after it earns bronze; silver and gold take runs at every ramp.
  static constexpr long long kParkBronze = 2000, kParkSilver = 8000, kParkGold = 20000;
};

}  // namespace crank::trackgen
