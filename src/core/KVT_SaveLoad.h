#pragma once
// Writes SaveData::Instance() to SavedGame.json in the data directory with a SHA-256 digest of
// its content, and reads it back. A file whose digest does not match is treated as tampered
// with and the progress starts over. Stateless; everything acts on the instance and the file.
//
// Beside the save file: SavedGame.json.bak is the previous good file (kept at every save). A
// save file that is unreadable or changed outside the game is kept as
// SavedGame.json.corrupt-<UTC date>-<time> and the backup takes its place if its digest
// verifies; otherwise the progress starts over.

#include <string>

#include "core/SaveData.h"

namespace crank {

class KVT_SaveLoad {
 public:
  static constexpr const char* kTamperWarning = "Save file modification detected, Resetting your progress !";

  static void SaveProgress();
  // The caller stores a fresh record in SaveData::Instance() first; members missing from the
  // file keep its values.
  static void LoadProgress();
  // Removes the save file and its backup (the player asked for a new game).
  static void DeleteProgress();

  // The record whose text is digested: the live record with megaramp_level, MusicOn and
  // hashOfSaveData at their defaults.
  static SaveData SaveObjectCreator();
  static std::string SaveObjectJSON();
  // SHA-256 of the UTF-8 bytes, 64 lowercase hex digits.
  static std::string HashGenerator(const std::string& saveContent);
  static std::string GetSavePath();

  // True when the file holds a save record whose digest matches its values.
  static bool fileVerifies(const std::string& path);
  static std::string backupPath() { return GetSavePath() + ".bak"; }
  // Unusable save files are kept under this name with "-<date>-<time>" added.
  static std::string corruptPath() { return GetSavePath() + ".corrupt"; }
};

}  // namespace crank
