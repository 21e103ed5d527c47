// The end of an attempt: completion reward by the share of time left, saved progress, the
// outcome routine with its result panels, level skip and the rewarded-video grants.

#include <cmath>

#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"

namespace crank {

namespace {
constexpr int kMegaRampOffset = 55;
constexpr int kFinalBonus = 1000;
constexpr float kFailedFreezeDelay = 0.1f;
constexpr float kCompleteFreezeDelay = 0.5f;

int levelBonus(int levelNumber) {
  return levelNumber <= kMegaRampOffset ? levelNumber * 100 : (levelNumber - kMegaRampOffset) * 100;
}

bool inFlags(int index) { return index >= 0 && index < SaveData::kRewardFlagCount; }
}  // namespace

void KVT_GameController::save() { KVT_SaveLoad::SaveProgress(); }

bool KVT_GameController::rewardPaid(int levelNumber) {
  if (!inFlags(levelNumber)) return true;
  SaveData* sd = saveData();
  return !sd || sd->rewardFlag(levelNumber);
}

void KVT_GameController::markRewardPaid(int levelNumber) {
  if (SaveData* sd = saveData()) sd->setRewardFlag(levelNumber, true);
}

void KVT_GameController::GiveRewards() {
  const Level_Data& level = currentLevelData();
  if (level.RewardLevels.empty()) {
    Log::error("No rewards have been defined in the inspector !");
    return;
  }
  for (int i = 0; i < static_cast<int>(level.RewardLevels.size()); ++i) CalculateRewardAmount(i);
}

void KVT_GameController::CalculateRewardAmount(int index) {
  const Level_Data& level = currentLevelData();
  if (index < 0 || index >= static_cast<int>(level.RewardLevels.size())) return;
  const int total = level.Minutes * 60 + level.Seconds;
  TimePerct = total != 0 ? LevelTime / static_cast<float>(total) * 100.0f : 0.0f;
  const int p = total != 0 ? static_cast<int>(std::trunc(TimePerct)) : 0;

  const Reward_Data& band = level.RewardLevels[static_cast<size_t>(index)];
  if (p < band.MinTime || p > band.MaxTime) return;
  const int n = currentLevel;
  for (size_t i = 0; i < band.RewardInfo.size(); ++i) {
    const Reward_Info& entry = band.RewardInfo[i];
    reward = entry.RewardAmount;
    if (rewardPaid(n)) continue;
    if (entry.RewardType == RewardTypes::Other) {
      Log::message("Reward # " + std::to_string(i) + "-> " + std::to_string(reward) + " " +
                   rewardTypeName(entry.RewardType));
      continue;
    }
    if (entry.RewardType != RewardTypes::Coins) continue;
    Log::message("Reward # " + std::to_string(i) + "-> " + std::to_string(reward) + " Coins");
    const int bonus = levelBonus(n);
    if (Text* t = coins.get()) t->text = std::to_string(entry.RewardAmount);
    if (Text* t = Bonus_Reward_Text.get()) t->text = std::to_string(bonus);
    if (Text* t = total_Reward_Text.get()) t->text = std::to_string(bonus + entry.RewardAmount);
    if (SaveData* sd = saveData()) sd->Coins += bonus + entry.RewardAmount;
    markRewardPaid(n);
    save();
  }
}

void KVT_GameController::UpdateLevel() {
  Log::message(std::to_string(currentLevel));
  SaveData* sd = saveData();
  if (!sd) return;
  const int mode = GameManager::Instance().CurrentMode;
  if (mode == 1 && currentLevel == sd->Level) {
    ++sd->Level;
    save();
  } else if (mode == 2 && currentLevel == sd->megaramp_level + kMegaRampOffset) {
    ++sd->megaramp_level;
    save();
  }
}

GamePlayManagerPort* KVT_GameController::gameplayManager() const {
  if (manager_gameplay) return manager_gameplay;
  for (auto& c : gameObject().components())
    if (auto* port = dynamic_cast<GamePlayManagerPort*>(c.get()); port && !c->life().destroyed)
      return port;
  return nullptr;
}

void KVT_GameController::muteBike() {
  GamePlayManagerPort* manager = gameplayManager();
  GameObject* bike = manager ? manager->PlayerBike() : nullptr;
  if (!bike) return;
  for (AudioSource* source : bike->GetComponentsInChildren<AudioSource>(true)) source->mute = true;
}

void KVT_GameController::sendCompletedEvent() {
  const std::string name = levelEventName("completed");
  AnalyticsLogger::Event(name, name, "completed");
}

Routine KVT_GameController::OnLevelStatus() {
  auto& gm = GameManager::Instance();
  muteBike();
  CancelInvoke();
  gm.PauseTimer();
  showPanel(SFX_Elements.CountDown, false);

  if (gm.GameStatus == "Loose") {
    co_await WaitForSeconds{GameLooseDelay};
    showPanel(Game_Elements.LevelFailed, true);
    co_await WaitForSeconds{kFailedFreezeDelay};
    Time::setTimeScale(0.0f);
    // The attempt is over for good unless a revive offer is still open on screen; declining
    // that offer reports the failure instead.
    GameObject* offer = Game_Elements.ReviveLevel.get();
    if (!offer || !offer->activeInHierarchy()) FailEvent();
    co_return;
  }

  UpdateLevel();
  co_await WaitForSeconds{GameWinDelay};
  SaveData* sd = saveData();
  if (currentLevel == PlayableLevels) {
    if (sd) sd->Coins += kFinalBonus;
    showPanel(Game_Elements.FinalComplete, true);
    save();
    sendCompletedEvent();
    co_await WaitForSeconds{kCompleteFreezeDelay};
    Time::setTimeScale(0.0f);
    KVT_AdsManager::ShowInterstitial(SequenceID);
    AudioListener::setPause(true);
    co_return;
  }

  const int completedFlag = gm.CurrentLevel - 1;
  Log::message(std::to_string(completedFlag));
  // Flags past the save record's 65 are neither read nor written (Free Stunts levels).
  const bool seenBefore = inFlags(completedFlag) && sd && sd->rewardFlag(completedFlag);
  if (!seenBefore && sd) sd->setRewardFlag(completedFlag, true);
  showPanel(Game_Elements.LevelComplete, true);
  showPanel(Game_Elements.Stars_anim, true);
  if (seenBefore) showPanel(iconad, true);
  save();
  co_await WaitForSeconds{kCompleteFreezeDelay};
  Time::setTimeScale(0.0f);
  KVT_AdsManager::ShowInterstitial(SequenceID);
  sendCompletedEvent();
}

void KVT_GameController::SkipLevel() {
  UpdateLevel();
  if (SaveData* sd = saveData()) sd->setRewardFlag(GameManager::Instance().CurrentLevel - 1, true);
  showPanel(Game_Elements.LevelComplete, true);
  showPanel(Game_Elements.Stars_anim, true);
  save();
}

void KVT_GameController::ShowVideo(bool x) { isskipping = x; }

void KVT_GameController::RewardedVideoCompleted() {
  if (isskipping) {
    SkipLevel();
    showPanel(Game_Elements.LevelFailed, false);
    showPanel(Game_Elements.LevelComplete, true);
    showPanel(skip_panel, false);
    return;
  }
  const Level_Data& level = currentLevelData();
  if (level.RewardLevels.empty() || level.RewardLevels.front().RewardInfo.empty()) {
    Log::error("Level " + std::to_string(currentLevel) +
               " has no reward band entry to double: the double reward pays nothing");
    return;
  }
  const int amount = level.RewardLevels.front().RewardInfo.front().RewardAmount;
  if (Text* t = Bonus_Reward_Text.get()) t->text = std::to_string(2 * amount);
  if (Text* t = total_Reward_Text.get()) t->text = std::to_string(3 * amount);
  if (SaveData* sd = saveData()) sd->Coins += amount;
  showPanel(double_reward_panel, false);
  save();
}

void KVT_GameController::FailEvent() {
  // Once per attempt, whether the outcome routine or a declined revive offer sends it.
  if (failEventSent_) return;
  failEventSent_ = true;
  const std::string name = levelEventName("fail");
  AnalyticsLogger::Event(name, name, "fail");
}

}  // namespace crank
