#include "core/KVT_SaveLoad.h"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <tuple>

#include "core/SaveFileFormat.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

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

// Reads a save file onto a copy of base. Only the file's own digest counts: the base's is
// cleared first, so a file without one never verifies. Empty result on success.
std::string readRecord(const fs::path& file, const SaveData& base, SaveData& out) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return "cannot read it: " + ec.message();
  if (size > SaveFileFormat::kMaxFileBytes)
    return "larger than " + std::to_string(SaveFileFormat::kMaxFileBytes / 1024) + " KiB";
  std::string text;
  if (!readWholeFile(file, text, SaveFileFormat::kMaxFileBytes)) return "cannot read it";
  SaveData r = base;
  r.hashOfSaveData.clear();
  try {
    if (std::string why = SaveFileFormat::read(text, r); !why.empty()) return why;
  } catch (const std::exception& ex) {
    return std::string("cannot read it: ") + ex.what();
  }
  out = std::move(r);
  return {};
}

// The file about to be replaced becomes the backup, but only if it is a good save: a file
// edited while the game runs must not push out the last good backup.
void keepBackup(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;
  std::string text;
  if (!readWholeFile(path, text, SaveFileFormat::kMaxFileBytes)) return;
  SaveData previous;
  previous.hashOfSaveData.clear();
  if (!SaveFileFormat::read(text, previous).empty() || !digestVerifies(previous)) return;
  if (std::string why = writeFileAtomically(path.string() + ".bak", text); !why.empty())
    Log::warning("Could not keep a backup of the save file: " + why);
}

bool writeRecord(const SaveData& record) {
  const fs::path path = KVT_SaveLoad::GetSavePath();
  keepBackup(path);
  if (std::string why = writeFileAtomically(path, SaveFileFormat::write(record)); !why.empty()) {
    Log::error("Could not save the game, the previous save file is kept: " + why);
    return false;
  }
  return true;
}

void removeFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) Log::error("Could not delete " + file.string() + ": " + ec.message());
}

// A file that is not a save record at all: kept aside for a look, never deleted.
void moveAside(const fs::path& path, const std::string& why) {
  const fs::path corrupt = KVT_SaveLoad::corruptPath();
  std::error_code ec;
  fs::rename(path, corrupt, ec);
  if (ec)
    Log::error("Save file is unreadable (" + why + ") and could not be moved to " + corrupt.string() + ": " +
               ec.message());
  else
    Log::warning("Save file is unreadable (" + why + "), kept as " + corrupt.string());
}

bool restoreBackup() {
  const fs::path bak = KVT_SaveLoad::backupPath();
  std::error_code ec;
  if (!fs::is_regular_file(bak, ec)) return false;
  SaveData restored;
  if (std::string why = readRecord(bak, SaveData(), restored); !why.empty()) {
    Log::warning("Save backup is unusable too (" + why + ")");
    return false;
  }
  if (!digestVerifies(restored)) {
    Log::warning("Save backup does not verify either");
    return false;
  }
  *SaveData::Instance() = std::move(restored);
  Log::message("Progress restored from the backup --> " + bak.string());
  writeRecord(*SaveData::Instance());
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
  record->hashOfSaveData = HashGenerator(SaveObjectJSON());
  writeRecord(*record);
}

void KVT_SaveLoad::LoadProgress() {
  auto& record = SaveData::Instance();
  if (!record) record = std::make_unique<SaveData>();
  const std::string path = GetSavePath();
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Log::message("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }

  SaveData loaded;
  if (std::string why = readRecord(path, *record, loaded); !why.empty()) {
    moveAside(path, why);
    Log::warning(kTamperWarning);
    if (!restoreBackup()) {
      record = std::make_unique<SaveData>();
      SaveProgress();
    }
  } else if (!digestVerifies(loaded)) {
    record = std::make_unique<SaveData>();
    removeFile(path);
    SaveProgress();
    Log::warning(kTamperWarning);
  } else {
    *record = std::move(loaded);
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

std::string KVT_SaveLoad::HashGenerator(const std::string& saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    Log::error("SHA-256 failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

bool KVT_SaveLoad::fileVerifies(const std::string& path) {
  SaveData r;
  return readRecord(path, SaveData(), r).empty() && digestVerifies(r);
}

std::string KVT_SaveLoad::GetSavePath() { return DataDir::file("SavedGame.json").string(); }

}  // namespace crank
