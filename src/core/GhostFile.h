#pragma once
// The best ride of a level kept as a ghost: the bike's and the rider's world pose at every
// physics step from the ride's GO to its finish, in ghosts/<mode>-<level>.ghost in the data
// directory. The file is small and binary (little-endian): a header naming the level, the step
// and the ride's time, then per step each pose as 3 floats and a quaternion in 4 signed 16-bit
// parts. A damaged or foreign file is refused with its reason.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace crank {

struct GhostPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct GhostStep {
  GhostPose bike;
  GhostPose rider;
};

struct GhostRide {
  int mode = 0;
  int level = 0;
  float step = 0.02f;  // seconds between steps
  std::vector<GhostStep> steps;
  float seconds() const { return step * static_cast<float>(steps.size()); }
};

struct GhostRead {
  bool ok = false;
  bool missing = false;
  GhostRide ride;
  std::string error;
};

class GhostFile {
 public:
  static constexpr size_t kMaxSteps = 200000;  // over an hour at 50 steps a second

  static std::filesystem::path of(const std::filesystem::path& dataDir, int mode, int level);
  static std::string encode(const GhostRide& ride);
  static GhostRead decode(const std::string& bytes);
  // Reads the kept ghost; a missing file is not ok and `missing`.
  static GhostRead read(const std::filesystem::path& file);
  // Writes atomically, making the folder; an empty string on success, else what went wrong.
  static std::string write(const std::filesystem::path& file, const GhostRide& ride);
};

// The player's switch for ghosts, kept in the preferences under "ghosts" ("On" or "Off").
class GhostSetting {
 public:
  static constexpr const char* kKey = "ghosts";
  static bool shown();          // on unless the preferences say "Off"
  static void set(bool shown);  // stores and saves the preference
};

}  // namespace crank
