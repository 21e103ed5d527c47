/*
 * Collects the levels of a folder into a list kept sorted by level number, with one error text for
 * each file left out. load() gathers the paths, sorts them and parses each in turn; add() places
 * each good level or refuses a repeated number.
 */
#include "level/LevelLibrary.h"

#include <algorithm>

#include "level/LevelFileParser.h"

namespace crank {

LevelLibrary LevelLibrary::load(const std::filesystem::path& folder) {
  LevelLibrary lib;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());  // reading says what else it is
  // A listing that breaks off midway drops the paths already found, so the result is one error and
  // no levels.
  if (ec) {
    lib.errors_.push_back(folder.string() + ": the level folder cannot be read (" + ec.message() + ")");
    return lib;
  }
  // Directory order is unspecified; sorting makes the same file win whenever two claim one number.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    LevelParse parsed = LevelFileParser::parseFile(file);
    if (parsed.ok())
      lib.add(std::move(*parsed.level));
    else
      lib.errors_.push_back(parsed.error);
  }
  return lib;
}

void LevelLibrary::add(LevelDefinition level) {
  if (const LevelDefinition* other = find(level.number())) {
    errors_.push_back(level.file + ": index: " + gameModeName(level.mode) + " level " +
                      std::to_string(level.index) + " is already defined by " + other->file);
    return;
  }
  // Keeps levels_ ascending, which highestNumber() relies on.
  auto pos = std::lower_bound(levels_.begin(), levels_.end(), level.number(),
                              [](const LevelDefinition& l, int n) { return l.number() < n; });
  levels_.insert(pos, std::move(level));
}

const LevelDefinition* LevelLibrary::find(int number) const {
  for (const auto& l : levels_)
    if (l.number() == number) return &l;
  return nullptr;
}

}  // namespace crank
