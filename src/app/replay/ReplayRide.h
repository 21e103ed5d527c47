#pragma once
// Riding a recording again. The replay's game has a data folder of its own (the player's save
// is never touched) holding the save and preferences as they were when the ride began, and the
// game's choices, random source and clocks are put back as they stood. A level file that has
// changed since the recording is refused: the ride would not be the same.
//   --replay FILE --headless   rides it without a window and prints the outcome line the
//                              recorded ride printed
//   --replay FILE              plays it in the window (see the window program)

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/headless/ProgramOptions.h"
#include "app/headless/RideOutcome.h"
#include "app/replay/RidePlayback.h"

namespace crank::app {

class GameSession;

// A data folder of its own, removed with it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A replay read, checked and set up, ready for its session: open a GameSession with
// `sessionOptions` and chooseInGame() as its prepare step, then start().
struct PreparedReplay {
  std::string error;  // why it cannot be ridden; empty when it can
  RideRecording recording;
  std::unique_ptr<ScratchFolder> folder;
  ProgramOptions sessionOptions;
  std::string levelName;  // "Career level 1 \"First Pedals\""

  bool ok() const { return error.empty(); }
  // The recorded menus' choices and attempt counters, set in the replay's new game.
  void chooseInGame() const;
  // Puts the clocks back and makes the driver; the playback lives as long as the session.
  std::unique_ptr<RidePlayback> start(Runtime& rt);
};

PreparedReplay prepareReplay(const ProgramOptions& options);

struct ReplayResult {
  int exitCode = 2;     // 0 completed, 1 failed or no result, 2 could not ride it
  std::string outcome;  // the outcome line, as the recorded ride printed it
  std::string error;    // why it could not be ridden (exit code 2)
  BikePose finalPose{};
  // The bike ended bit for bit where the recorded ride left it (false when that is not known).
  bool endsAsRecorded = false;
};

// Rides options.replay again headless; prints the ride's opening and outcome lines to `out`.
ReplayResult replayRide(const ProgramOptions& options, std::ostream& out);
int runReplay(const ProgramOptions& options, std::ostream& out, std::ostream& err);

}  // namespace crank::app
