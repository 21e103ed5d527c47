// The level clock, the objective check after each report, game-over reasons and the music.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "level/KVT_GameController.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace crank {

namespace {
constexpr float kCountDownSeconds = 15.0f;

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

void KVT_GameController::GameTimer() {
  if (TimerPaused) {
    showClock();  // held (a tip waiting for OK may hold it before the first step): still shown
    return;
  }
  auto& gm = GameManager::Instance();
  const bool lost = gm.GameStatus == "Loose";
  if (LevelTime >= 0.0f && !lost && gm.Objectives >= 1) LevelTime -= 1.0f;
  showClock();

  if (LevelTime > 0.0f && LevelTime <= kCountDownSeconds) {
    if (Text* label = Game_Elements.Timer_txt.get()) label->color = Color::red();
    showPanel(SFX_Elements.CountDown, true);
    if (gm.Objectives <= 0) showPanel(SFX_Elements.CountDown, false);
  } else if (LevelTime <= 0.0f && !lost && gm.Objectives >= 1) {
    // At or below zero: a clock that started at 0:00 runs out too instead of counting on.
    showPanel(SFX_Elements.CountDown, false);
    // The failed panel says which it was: the clock, not the falls.
    gm.GameLoose(static_cast<int>(States.size()) > kClockRanOutReason ? kClockRanOutReason : 0);
  }
}

void KVT_GameController::showClock() {
  const int t = std::max(0, static_cast<int>(std::trunc(LevelTime)));
  minutes = t / 60;
  seconds = t % 60;
  time = twoDigits(minutes) + ":" + twoDigits(seconds);
  if (Text* label = Game_Elements.Timer_txt.get()) label->text = time;
}

bool KVT_GameController::acceptsReports() {
  // A respawn after a revive clears the lost state: from then on the attempt runs again.
  if (outcome_ == Outcome::Lost && GameManager::Instance().GameStatus.empty()) reopenAfterRevive();
  return outcome_ == Outcome::Running;
}

void KVT_GameController::endAttempt(Outcome outcome) {
  outcome_ = outcome;
  ++attempt_;
}

void KVT_GameController::reopenAfterRevive() {
  outcome_ = Outcome::Running;
  ++attempt_;  // a loss routine still waiting must not freeze the ride now
  TimerPaused = false;
  showPanel(Game_Elements.LevelFailed, false);  // that outcome no longer holds
  GamePlayManagerPort* manager = gameplayManager();
  if (GameObject* bike = manager ? manager->PlayerBike() : nullptr)
    for (AudioSource* source : bike->GetComponentsInChildren<AudioSource>(true)) source->mute = false;
  if (!isTimerEnabled) return;
  if (LevelTime <= 0.0f) {
    const Level_Data& level = currentLevelData();
    const float full = static_cast<float>(level.Minutes * 60 + level.Seconds);
    LevelTime = full > 0.0f ? std::min(kReviveClockSeconds, full) : kReviveClockSeconds;
    Log::message("Revived after the clock ran out: " + std::to_string(static_cast<int>(LevelTime)) +
                 " s back on the clock");
  }
  if (Text* label = Game_Elements.Timer_txt.get())
    if (LevelTime > kCountDownSeconds) label->color = clockColor_;
  showClock();
  // The outcome stopped the clock; it goes on from here, one step a second.
  CancelInvoke("GameTimer");
  InvokeRepeating("GameTimer", 1.0f, 1.0f, [this] { GameTimer(); });
}

void KVT_GameController::OnLevelCheck(int reasonIndex) {
  if (!acceptsReports()) {
    Log::message("Objective check after the attempt has ended: ignored");
    return;
  }
  auto& gm = GameManager::Instance();
  ObjectivesLeft = gm.Objectives;
  const bool hasObjectives = !currentLevelData().Objectives.empty();
  const bool lost = gm.GameStatus == "Loose";

  if (gm.Objectives >= 1 && !lost) {
    if (hasObjectives)
      ActivateFinishPoint();
    else
      Log::warning("No Objectives have been defined in the inspector !");
    return;
  }
  // Whichever comes first of the last objective and a loss decides the attempt; a loss on a
  // level without objectives is a loss too, and pays nothing.
  if (!lost) {
    seenBefore_ = completedBefore(currentLevel);
    stars_ = starsFor(bandEarned());
    endAttempt(Outcome::Completed);
    if (hasObjectives)
      ActivateFinishPoint();
    else
      Log::warning("No Objectives have been defined in the inspector !");
    if (currentLevelData().GiveReward) GiveRewards();
    DisableAudio();
    playEffect(SFX_Elements.LevelCompleteSFX);
    StartCoroutine(OnLevelStatus());
    return;
  }
  endAttempt(Outcome::Lost);
  if (!hasObjectives) Log::warning("No Objectives have been defined in the inspector !");
  DisableAudio();
  if (ReasonBased) SetGameOverReason(reasonIndex);
  playEffect(SFX_Elements.LevelFailedSFX);
  StartCoroutine(OnLevelStatus());
}

void KVT_GameController::SetGameOverReason(int reasonIndex) {
  if (States.empty() || reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
    Log::error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
    return;
  }
  const GameOver& state = States[static_cast<size_t>(reasonIndex)];
  showPanel(Game_Elements.ReasonObject, true);
  if (Image* logo = Game_Elements.GameOverLogo.get()) logo->sprite = state.Icon;
  if (Text* label = Game_Elements.GameOverText.get()) label->text = state.Reason;
}

void KVT_GameController::DisableAudio() {
  for (const auto& loop : SFX_Elements.BGMusicLoops) showPanel(loop, false);
}

void KVT_GameController::EnableAudio() {
  for (const auto& loop : SFX_Elements.BGMusicLoops) showPanel(loop, true);
}

void KVT_GameController::playEffect(const AudioClip& clip) {
  GameObject* fx = FX_AudioSource.get();
  AudioSource* source = fx ? fx->GetComponent<AudioSource>() : nullptr;
  if (!source) {
    Log::warning("No effects source to play \"" + clip.name + "\" on");
    return;
  }
  source->PlayOneShot(clip);
}

}  // namespace crank
