/*
 * Copies the save and preferences text into a ride's recording, puts them back into a data
 * directory for a replay, and files the finished recording by mode and level. The two flags
 * hadSave and hadPrefs link the first two steps: they tell the restore which files existed.
 */
#include "app/replay/RideStart.h"

#include <system_error>

#include "core/Sha256.h"
#include "level/LevelDefinition.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/SafeFile.h"

namespace crank::app {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSaveFile = "SavedGame.json";
constexpr const char* kPrefsFile = "prefs.json";
constexpr size_t kMaxStartFile = 4u << 20;

// On a failed read `text` keeps its old value, so only the result tells a missing file from an
// empty one.
bool keep(const fs::path& file, std::string& text) {
  const FileRead f = SafeFile::read(file, kMaxStartFile);
  if (!f.ok) return false;
  text = f.text;
  return true;
}
}  // namespace

void keepStartFiles(RideRecording& r, const fs::path& dataDir) {
  r.hadSave = keep(dataDir / kSaveFile, r.save);
  r.hadPrefs = keep(dataDir / kPrefsFile, r.prefs);
}

// Stops at the first failed write, so the save may already be in place when the preferences fail.
// A file the ride did not have is neither written nor removed.
std::string restoreStartFiles(const RideRecording& r, const fs::path& dataDir) {
  if (r.hadSave)
    if (auto e = writeFileAtomically(dataDir / kSaveFile, r.save); !e.empty()) return e;
  if (r.hadPrefs)
    if (auto e = writeFileAtomically(dataDir / kPrefsFile, r.prefs); !e.empty()) return e;
  return {};
}

// With a first level numbered 56, 58 becomes 58 - 56 + 1 = 3. A number below the first is returned
// unchanged.
int levelIndexOf(int mode, int currentLevel) {
  const int first = levelNumber(static_cast<GameMode>(mode), 1);
  return currentLevel >= first ? currentLevel - first + 1 : currentLevel;
}

std::string levelDigestOf(const fs::path& levelFile) {
  const FileRead f = SafeFile::read(levelFile, 16u << 20, SafeFile::Links::Follow);
  return f.ok ? Sha256::hexOf(f.text) : std::string();
}

fs::path replayFileOf(const fs::path& dataDir, int mode, int level) {
  return dataDir / "replays" / (std::to_string(mode) + "-" + std::to_string(level) + ".replay");
}

std::string keepRide(const fs::path& dataDir, const RideRecording& r) {
  const fs::path file = replayFileOf(dataDir, r.mode, r.level);
  std::error_code ec;
  const fs::path folder = file.parent_path();
  // The folder is ours to make; a link planted in its place is not followed.
  if (fs::is_symlink(folder, ec))
    return folder.string() + " is a symbolic link; the ride was not kept";
  // Makes one level only, so dataDir must exist. The check below covers a failure.
  fs::create_directory(folder, ec);
  if (!fs::is_directory(folder, ec))
    return "cannot make " + folder.string() + "; the ride was not kept";
  return writeReplay(file, r);
}

}  // namespace crank::app
