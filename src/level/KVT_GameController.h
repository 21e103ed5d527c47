#pragma once
// The gameplay scene's level controller: turns the mode and level chosen in the menus into a
// level number, keeps that level's content and arms its objectives, runs the level clock,
// ends the attempt (rewards, progress, result panels) and carries the in-level commands of the
// scene's buttons. It sits on the object tagged "GameController", where GameManager finds it.

#include <memory>
#include <string>
#include <vector>

#include "core/LevelControllerPort.h"
#include "core/Scenes.h"
#include "level/GameOver.h"
#include "level/Game_Dialogues.h"
#include "level/GamePlayManagerPort.h"
#include "level/Level_Data.h"
#include "level/SFX_Objects.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Scene.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/widgets/Widgets.h"
#include "services/AdPlacement.h"

namespace crank {

class SaveData;

class KVT_GameController : public Component, public LevelControllerPort {
 public:
  // How the attempt ended. The first finish or loss decides it; a revive after a loss is the
  // only way back to Running.
  enum class Outcome { Running, Completed, Lost, Skipped };
  // Seconds put back on the clock when a revive continues an attempt the clock had ended
  // (never more than the level's own time).
  static constexpr float kReviveClockSeconds = 30.0f;

  KVT_GameController();

  // Scene configuration.
  ComponentRef<Text> coins;
  ObjectRef iconad;
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::GamePlay;
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  int PlayableLevels;
  std::vector<Level_Data> Levels;
  bool ReasonBased = false;
  std::vector<GameOver> States;
  float GameWinDelay = 0.0f;
  float GameLooseDelay = 0.0f;
  AdPlacement SequenceID = AdPlacement::Gameplay;
  bool TimerPaused = false;
  ComponentRef<Text> Bonus_Reward_Text;
  ComponentRef<Text> total_Reward_Text;
  ComponentRef<Text> final_Reward_Text;  // the final panel's coins: what the last ride paid in all
  ComponentRef<Text> progress_text;
  ComponentRef<Slider> fillbar;
  int ObjectivesLeft = 0;
  float LevelTime = 0.0f;
  int current_controls = 0;
  ObjectRef skip_panel;
  ObjectRef double_reward_panel;
  // Set by the scene, or found on this object when left empty.
  GamePlayManagerPort* manager_gameplay = nullptr;
  ObjectRef siren;
  std::string Siren_OnSprite;
  std::string Siren_OffSprite;
  ComponentRef<Image> Siren_Image;
  // The Controls button's caption: the steering the next press switches to.
  ComponentRef<Text> controlsCaption;
  // Game-over reasons: every loss reports reason 0, except the clock's when States has an
  // entry for it.
  static constexpr int kClockRanOutReason = 1;

  // Engine hooks: the start sequence and the per-frame loading display.
  void Start() override;
  void Update() override;

  // Level start-up.
  // The level table's number for a level of a mode: Mega Ramp's and Free Stunts' levels come
  // after Career's. A number already raised stays as it is.
  static int levelNumberFor(int mode, int level);
  void Init();
  void InitializeGame();
  void SpecifyCurrentLevel();
  void InitializeLevel();
  void ActivateLevel();
  void LevelSpecificDecisions();
  void InitializeAudio(GameObject* obj, const std::string& name);
  void SetItemPosition(GameObject* Item, Transform* Position);
  void ActivateFinishPoint();
  void ShowInstruction();

  // Clock, objectives and game-over reasons.
  void GameTimer();
  void OnLevelCheck(int reasonIndex) override;
  void setTimerPaused(bool paused) override { TimerPaused = paused; }
  bool acceptsReports() override;
  void SetGameOverReason(int reasonIndex);
  void DisableAudio();
  void EnableAudio();

  // Outcome and rewards.
  void GiveRewards();
  void CalculateRewardAmount(int index);
  void UpdateLevel();
  void SkipLevel();
  void ShowVideo(bool x);
  void RewardedVideoCompleted();
  void FailEvent();

  // In-level commands.
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void retry_level();
  void NextLevel();
  void MainMenu();
  void ShowAds(AdPlacement id);
  void Change_Controls();
  // What the next Change_Controls sets, and the word the Controls button shows for a mode.
  MobileController nextControls() const;
  static const char* controlsName(MobileController mode);
  void siren_toggle();

  // Read-only views of the private state, for the state report and tests.
  int currentLevelNumber() const { return currentLevel; }
  int finishCount() const { return FinishCount; }
  bool timerEnabled() const { return isTimerEnabled; }
  bool skipping() const { return isskipping; }
  const std::string& timeText() const { return time; }
  Outcome attemptOutcome() const { return outcome_; }
  // Stars of the last completion: the band its time left earned, out of three.
  int starsEarned() const { return stars_; }
  float timePercent() const { return TimePerct; }
  int lastReward() const { return reward; }
  bool loading() const { return async != nullptr; }
  bool failEventSent() const { return failEventSent_; }
  GameObject* effectsSource() const { return FX_AudioSource.get(); }
  // The level being played, or an empty stand-in when the table lacks it.
  const Level_Data& currentLevelData() const;

 private:
  Routine OnLevelStatus();
  Routine LevelStart();
  Routine LevelStart_retry();
  Routine untilLoaded();

  GamePlayManagerPort* gameplayManager() const;
  void muteBike();
  void playEffect(const AudioClip& clip);
  void showPanel(const ObjectRef& panel, bool on);
  void sendCompletedEvent();
  static std::string levelEventName(const char* what);
  static SaveData* saveData();
  static void save();
  // Reward-paid flags live at the level number. The last level the flags reach (Mega Ramp 10)
  // has no paid flag of its own: its bands pay on its first completion. Numbers past that
  // (Free Stunts) count as paid so that they never pay on every completion.
  bool rewardPaid(int levelNumber) const;
  static void markRewardPaid(int levelNumber);
  // Whether the player had finished (or skipped) this level before, read from the mode's
  // progress counter: the flag at the level number minus one is also the previous level's
  // reward flag, so it cannot tell.
  static bool completedBefore(int levelNumber);
  // The first band the time left matches, or -1.
  int bandEarned() const;
  int starsFor(int band) const;
  void showStars();
  void offerDoubleReward();
  void endAttempt(Outcome outcome);
  void reopenAfterRevive();
  void showClock();
  void showControlsCaption();
  bool steeringUsable(MobileController mode) const;
  void stepControls();

  ObjectRef AudioSource_Parent;
  ObjectRef FX_AudioSource;
  int minutes = 0;
  int seconds = 0;
  std::string time;
  int reward = 0;
  float TimePerct = 0.0f;
  int currentLevel = 0;
  int FinishCount = 0;
  bool isTimerEnabled = false;
  std::shared_ptr<AsyncOperation> async;
  float menuWaited_ = -1.0f;  // real seconds of the wait before the menu loads; negative: none
  bool isskipping = false;
  bool failEventSent_ = false;
  Outcome outcome_ = Outcome::Running;
  int attempt_ = 0;  // raised when a revive reopens the attempt, so a stale outcome routine stops
  bool seenBefore_ = false;
  int stars_ = 0;
  int paidReward_ = 0;  // what this completion paid: the band entry and the level bonus
  int paidBonus_ = 0;
  bool paidThisRide_ = false;
  bool doubled_ = false;
  Color clockColor_ = Color::white();
};

}  // namespace crank
