#pragma once
// Writes SaveData::Instance() to SavedGame.json in the data directory with a SHA-256 digest of
// its content, and reads it back. A file whose digest does not match is treated as tampered
// with and the progress starts over. Stateless; everything acts on the instance and the file.
//
// Beside the save file: SavedGame.json.bak is the previous good file (kept at every save), and
// SavedGame.json.corrupt a file that could not be read as a save at all (kept for a look).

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
  static std::string corruptPath() { return GetSavePath() + ".corrupt"; }
};

}  // namespace crank
