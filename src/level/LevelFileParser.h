#pragma once
// Reads one level data file into a LevelDefinition. A bad file or field gives one error that
// names the file and the field ("career_03.json: Objectives[1].FinishPoint.size: expected 3
// numbers"); nothing is thrown out of here and nothing crashes on any input.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelDefinition.h"

namespace crank {

struct LevelParse {
  std::optional<LevelDefinition> level;
  std::string error;
  bool ok() const { return level.has_value(); }
};

class LevelFileParser {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxPieceDepth = 8;
  static constexpr int kMaxFreeStuntsLevels = 35;
  // Pieces of one level, children, finish points and items included; and of those, props.
  static constexpr int kMaxPieces = 4000;
  static constexpr int kMaxProps = 1000;

  static LevelParse parseFile(const std::filesystem::path& file);
  // `fileName` only names the source in messages.
  static LevelParse parseText(std::string_view text, const std::string& fileName);

  // The track sections a file may hold, in build order.
  static const std::vector<std::string>& sectionNames();
};

}  // namespace crank
