#pragma once
// A ride as its inputs: what a replay needs to ride it again exactly. The start (mode, level,
// bike, sky, the save and preferences as they stood, the random source's place) and then, per
// frame, its time step and what the player did: keys, axes, button presses and operation
// calls, each heard either before the frame ran or while it ran.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crank::app {

struct RecordedAction {
  bool inFrame = false;            // heard while the frame ran (the bot), else before it
  std::vector<std::string> words;  // "key" NAME 0|1, "tap" NAME, "axis" NAME VALUE,
                                   // "press" PATH, "call" Type.Operation ARGS...
};

struct RecordedFrame {
  float dt = 0.0f;
  std::vector<RecordedAction> actions;
};

struct RideRecording {
  static constexpr int kFormat = 1;
  std::string program;  // the program's version that rode it
  int mode = 1, level = 1, bike = 0, sky = 1;
  // The rest of what the menus leave behind for the ride.
  bool initialized = false, controlSteer = false;
  std::string status;
  int objectives = 0, revives = 0;
  std::string levelFile;              // file name in the levels folder
  std::string levelDigest;            // SHA-256 of that file as it was ridden
  std::uint64_t seed = 0, draws = 0;  // the random source: its seed and the draws taken since
  // The runtime's clocks as the ride began (a ride started from the menus starts mid-run).
  struct Clocks {
    float timeScale = 1.0f;
    double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0, fixedAccumulator = 0.0;
    long long frameCount = 0;
  } clocks;
  bool hadSave = false, hadPrefs = false;
  std::string save, prefs;  // the files' text at the start
  std::vector<RecordedFrame> frames;
  // What the ride came to, as the program printed it ("Outcome: ..."), and where the bike
  // ended it (position x, y, z, rotation w, x, y, z; empty when not known).
  std::string outcome;
  std::vector<float> endPose;
};

// Reads a replay file: an error text (naming the file and what is wrong) or the recording.
struct ReplayRead {
  bool ok = false;
  RideRecording recording;
  std::string error;
};
ReplayRead readReplay(const std::filesystem::path& file);
// Writes it atomically; an error text, or empty.
std::string writeReplay(const std::filesystem::path& file, const RideRecording& recording);

// A float as text that reads back bit for bit (hexadecimal, "0x1.8p+1").
std::string exactText(float v);

// The text of a recording, and back (for the file, and for tests).
std::string replayText(const RideRecording& recording);
ReplayRead parseReplay(const std::string& text);

}  // namespace crank::app
