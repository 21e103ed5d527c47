#pragma once
// The player's records of each level, kept in records.json in the data directory beside the
// save file and apart from it (the save's layout is fixed, and records are rides rather than
// progress): the best time with its split times at each checkpoint and gate, the best stunt
// score and combo, and the best medal earned. The file is kept the way the save is: written
// atomically over a backup of the last good file, and a file that cannot be read is kept aside
// while its backup takes its place (else the records start empty).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace crank {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

const char* medalName(Medal m);  // "none", "bronze", "silver", "gold"
std::optional<Medal> medalNamed(std::string_view name);
// The medal's colour wherever it is shown (a grey for none).
Color medalColor(Medal m);

struct LevelRecord {
  std::optional<double> bestTime;  // s from GO to the last gate
  std::vector<double> splits;      // s from GO at each checkpoint and gate of the best-time ride
  std::int64_t bestScore = 0;
  std::int64_t bestCombo = 0;
  std::string bestComboTricks;
  Medal medal = Medal::None;
};

// One finished ride, as the recorder hands it in.
struct FinishedRide {
  int level = 0;
  double time = 0.0;
  std::vector<double> splits;
  std::int64_t score = 0;
  std::int64_t combo = 0;
  std::string comboTricks;
  Medal medal = Medal::None;
};

class RideRecords {
 public:
  static constexpr const char* kFileName = "records.json";
  static constexpr size_t kMaxFileBytes = 1024 * 1024;
  static constexpr int kMaxDepth = 16;
  static constexpr size_t kMaxSplits = 256;
  static constexpr size_t kMaxTricksText = 512;

  // From the data directory; a missing file is no records yet.
  static RideRecords load();
  // Writes them to the data directory; false (and logged) when the file could not be written.
  bool save() const;
  static std::string path();

  const LevelRecord* find(int level) const;
  // Keeps what the ride beat. Returns true when anything improved.
  bool add(const FinishedRide& ride);

  std::string toText() const;
  // Empty on success; otherwise why the text is not a records file (out is left as it was).
  static std::string fromText(std::string_view text, RideRecords& out);

 private:
  std::map<int, LevelRecord> levels_;
};

}  // namespace crank
