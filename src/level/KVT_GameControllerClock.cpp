// The level clock, the objective check after each report, game-over reasons and the music.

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
  if (TimerPaused) return;
  auto& gm = GameManager::Instance();
  const bool lost = gm.GameStatus == "Loose";
  if (LevelTime >= 0.0f && !lost && gm.Objectives >= 1) LevelTime -= 1.0f;

  const int t = static_cast<int>(std::trunc(LevelTime));
  minutes = t / 60;
  seconds = t % 60;
  time = twoDigits(minutes) + ":" + twoDigits(seconds);
  if (Text* label = Game_Elements.Timer_txt.get()) label->text = time;

  if (LevelTime > 0.0f && LevelTime <= kCountDownSeconds) {
    if (Text* label = Game_Elements.Timer_txt.get()) label->color = Color::red();
    showPanel(SFX_Elements.CountDown, true);
    if (gm.Objectives <= 0) showPanel(SFX_Elements.CountDown, false);
  } else if (LevelTime == 0.0f && !lost && gm.Objectives >= 1) {
    showPanel(SFX_Elements.CountDown, false);
    gm.GameLoose(0);
  }
}

void KVT_GameController::OnLevelCheck(int reasonIndex) {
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
  if (gm.Objectives == 0) {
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
