#pragma once
// Process-wide run-time state: the menus' choices, the running attempt's bookkeeping, and the
// report operations the riding components use. Lives for the whole process.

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

  // Back to the constructor's values (tests only: the game never resets it).
  void resetForTests();

 private:
  GameManager() = default;
  static LevelControllerPort* findLevelController(const char* operation, bool warnIfMissing = true);
};

}  // namespace crank
