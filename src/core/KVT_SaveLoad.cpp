#include "core/KVT_SaveLoad.h"

#include <filesystem>
#include <memory>
#include <tuple>

#include "core/SaveFileFormat.h"
#include "core/Sha256.h"
#include "platform/engine/BackedUpFile.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace fs = std::filesystem;
namespace {

SaveData hashedCopyOf(const SaveData& r) {
  return SaveData(r.Level, r.Coins, r.Players, r.LevleReward, r.currentCar, r.initData);
}

bool digestVerifies(const SaveData& r) {
  return !r.hashOfSaveData.empty() &&
         KVT_SaveLoad::HashGenerator(SaveFileFormat::write(hashedCopyOf(r))) == r.hashOfSaveData;
}

// The save file's text as last written or verified here, so that the next save knows a good
// previous file without parsing it again.
struct KnownGood {
  std::string path;
  std::string text;
};
KnownGood& knownGood() { return Runtime::current().service<KnownGood>(); }

bool isGoodSave(const fs::path& file, const std::string& text);

// The save and its backup are read only as regular files in the data dir: a link planted
// there is refused, as is a pipe that would block the start. Its backup is kept, and an
// unusable file moved aside, the way every data file that must not be lost is.
BackedUpFile saveFile() {
  const fs::path path = KVT_SaveLoad::GetSavePath();
  return BackedUpFile(path, SaveFileFormat::kMaxFileBytes,
                      [path](const std::string& text) { return isGoodSave(path, text); });
}

std::string readText(const fs::path& file, std::string& text) {
  return saveFile().read(file, text);
}

// Applies a file's text to a copy of base. Only the file's own digest counts: the base's is
// cleared first, so a file without one never verifies. Empty result on success.
std::string parseRecord(const std::string& text, const SaveData& base, SaveData& out) {
  SaveData r = base;
  r.hashOfSaveData.clear();
  try {
    if (std::string why = SaveFileFormat::read(text, r); !why.empty()) return why;
  } catch (const std::exception& ex) {
    return "cannot read it: " + ProblemText::printable(ex.what());
  }
  out = std::move(r);
  return {};
}

std::string readRecord(const fs::path& file, const SaveData& base, SaveData& out, std::string& text) {
  if (std::string why = readText(file, text); !why.empty()) return why;
  return parseRecord(text, base, out);
}

bool isGoodSave(const fs::path& file, const std::string& text) {
  const KnownGood& k = knownGood();
  if (k.path == file.string() && k.text == text) return true;
  SaveData r;
  return parseRecord(text, SaveData(), r).empty() && digestVerifies(r);
}

bool writeText(std::string text) {
  const BackedUpFile file = saveFile();
  const fs::path& path = file.path();
  if (std::string why = file.write(text); !why.empty()) {
    Log::error("Could not save the game, the previous save file is kept: " + why);
    return false;
  }
  knownGood() = {path.string(), std::move(text)};
  return true;
}

bool writeRecord(const SaveData& record) { return writeText(SaveFileFormat::write(record)); }

void removeFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) Log::error("Could not delete " + file.string() + ": " + ec.message());
}

// A verified record may still hold a value below anything the game can use (a progress counter
// of 0 opens no level, a debt of coins turns a payment into a gain): each is raised to its
// lowest sensible value and said. The file keeps its layout; the next save writes the mend.
void repairValues(SaveData& r) {
  for (auto [value, lowest, name] :
       {std::tuple{&r.Level, 1, "Level"}, std::tuple{&r.megaramp_level, 1, "megaramp_level"},
        std::tuple{&r.Coins, 0, "Coins"}}) {
    if (*value >= lowest) continue;
    Log::warning(std::string("Save file has ") + name + " " + std::to_string(*value) +
                 ", below its lowest value; using " + std::to_string(lowest));
    *value = lowest;
  }
}

// The backup takes the save's place only when its own digest verifies.
bool restoreBackup() {
  const fs::path bak = KVT_SaveLoad::backupPath();
  SaveData restored;
  std::string text;
  if (std::string why = readRecord(bak, SaveData(), restored, text); !why.empty() || !digestVerifies(restored)) {
    if (why != "it is missing")
      Log::warning("The backup " + bak.string() + " cannot be used either (" + (why.empty() ? "it was changed" : why) +
                   ")");
    return false;
  }
  *SaveData::Instance() = std::move(restored);
  // Written back as it was: its digest is of the values it holds.
  writeRecord(*SaveData::Instance());
  repairValues(*SaveData::Instance());
  return true;
}

// The loader refuses flag arrays of other lengths, so writing one would cost the player all
// progress at the next start: put the lengths right (new entries false) and say so.
void fixFlagLengths(SaveData& r) {
  for (auto [flags, length, name] : {std::tuple{&r.Players, SaveData::kPlayerCount, "Players"},
                                     std::tuple{&r.LevleReward, SaveData::kRewardFlagCount, "LevleReward"}}) {
    if (flags->size() == static_cast<size_t>(length)) continue;
    Log::error(std::string("Save record has ") + std::to_string(flags->size()) + " " + name + " entries instead of " +
               std::to_string(length) + "; saving " + std::to_string(length));
    flags->resize(static_cast<size_t>(length), false);
  }
}

}  // namespace

void KVT_SaveLoad::SaveProgress() {
  auto& record = SaveData::Instance();
  if (!record) {
    Log::error("Nothing to save: no progress has been loaded yet");
    return;
  }
  fixFlagLengths(*record);
  // One document gives both texts: the file differs from the hashed copy only in the three
  // members outside the digest.
  nlohmann::ordered_json doc = SaveFileFormat::toJson(SaveObjectCreator());
  record->hashOfSaveData = HashGenerator(SaveFileFormat::dump(doc));
  doc["megaramp_level"] = record->megaramp_level;
  doc["MusicOn"] = record->MusicOn;
  doc["hashOfSaveData"] = record->hashOfSaveData;
  writeText(SaveFileFormat::dump(doc));
}

void KVT_SaveLoad::LoadProgress() {
  auto& record = SaveData::Instance();
  if (!record) record = std::make_unique<SaveData>();
  const std::string path = GetSavePath();

  SaveData loaded;
  std::string text;
  const std::string unreadable = readRecord(path, *record, loaded, text);
  const bool missing = unreadable == "it is missing";
  if (unreadable.empty() && digestVerifies(loaded)) {
    repairValues(loaded);
    *record = std::move(loaded);
    knownGood() = {path, std::move(text)};
    Log::message("Game Load Successful --> " + path);
    return;
  }
  std::error_code ec;
  if (missing && !fs::exists(fs::symlink_status(backupPath(), ec))) {
    Log::message("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }

  // The file is missing, unreadable or changed outside the game: keep it, then take the backup
  // if it verifies, else start over. The edits of a changed file are never loaded.
  const std::string problem = missing              ? "is missing"
                              : unreadable.empty() ? "was changed outside the game"
                                                   : "could not be read (" + path + ": " + unreadable + ")";
  // A save that cannot be used is kept for a look, never deleted.
  const std::string aside = missing ? std::string() : saveFile().moveAside();
  const std::string kept = aside.empty() ? std::string() : "; it is kept as " + aside;
  if (restoreBackup()) {
    Log::warning("Save file " + problem + kept + ". Your progress was restored from the backup --> " + backupPath());
  } else {
    record = std::make_unique<SaveData>();
    SaveProgress();
    Log::warning("Save file " + problem + kept + ", and there is no good backup.");
    Log::warning(kTamperWarning);
  }
  Log::message("Game Load Successful --> " + path);
}

void KVT_SaveLoad::DeleteProgress() {
  // The backup goes too, or a later unreadable file would bring back the progress just reset.
  removeFile(GetSavePath());
  removeFile(backupPath());
}

SaveData KVT_SaveLoad::SaveObjectCreator() {
  const auto& record = SaveData::Instance();
  return record ? hashedCopyOf(*record) : SaveData();
}

std::string KVT_SaveLoad::SaveObjectJSON() { return SaveFileFormat::write(SaveObjectCreator()); }

std::string KVT_SaveLoad::HashGenerator(const std::string& saveContent) { return Sha256::hexOf(saveContent); }

bool KVT_SaveLoad::fileVerifies(const std::string& path) {
  SaveData r;
  std::string text;
  return readRecord(path, SaveData(), r, text).empty() && digestVerifies(r);
}

std::string KVT_SaveLoad::GetSavePath() { return DataDir::file("SavedGame.json").string(); }

}  // namespace crank
