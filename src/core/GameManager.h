#pragma once
// The running game's state between scenes: the menus' choices, the running attempt's
// bookkeeping, and the report operations the riding components use. One per runtime, made on
// first use and gone with it: a fresh runtime is a fresh start.

#include <string>

namespace crank {

class LevelControllerPort;

class GameManager {
 public:
  static GameManager& Instance();

  bool Initialized = false;
  int CurrentLevel = 1;
  int CurrentPlayer = 1;
  std::string GameStatus;  // "" while the attempt runs, "Loose" once lost
  int Objectives = 0;
  int ReviveCount = 0;
  bool Sound = true;
  bool Music = true;
  bool ControlSteer = false;
  int CurrentMode = 1;
  int current_env = 1;
  float volumeValue = 0.0f;

  void TaskComplete();
  void GameLoose(int reasonIndex);
  void PauseTimer();
  void ResumeTimer();

  // True when the gameplay scene's attempt has its outcome already, so falls, hits and reports
  // no longer count. False outside the gameplay scene.
  bool attemptEnded();


 private:
  friend class Runtime;  // makes the one of each runtime
  GameManager() = default;
  static LevelControllerPort* findLevelController(const char* operation, bool warnIfMissing = true);
};

}  // namespace crank
