#pragma once
// What a recording keeps of where a ride started, and where rides are kept: the last ride of
// each level is "replays/<mode>-<level>.replay" in the data directory.

#include <filesystem>
#include <string>

#include "app/replay/RideRecording.h"

namespace crank::app {

// The save and preferences files as they stand in that data directory, before the ride reads them.
void keepStartFiles(RideRecording& r, const std::filesystem::path& dataDir);
// Puts them into a fresh data directory for a replay; an error text, or empty.
std::string restoreStartFiles(const RideRecording& r, const std::filesystem::path& dataDir);

// The level's place in its mode (from 1) from the game's current level, which the ride's
// scene raises to the level's number across modes (Mega Ramp 1 is 56).
int levelIndexOf(int mode, int currentLevel);

std::string levelDigestOf(const std::filesystem::path& levelFile);  // empty when unreadable

std::filesystem::path replayFileOf(const std::filesystem::path& dataDir, int mode, int level);
// Writes the recording as the last ride of its level; an error text, or empty.
std::string keepRide(const std::filesystem::path& dataDir, const RideRecording& r);

}  // namespace crank::app
