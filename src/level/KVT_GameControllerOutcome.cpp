// The end of an attempt: completion reward by the share of time left, saved progress, the
// outcome routine with its result panels, level skip and the rewarded-video grants.

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelDefinition.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"

namespace crank {

namespace {
constexpr int kMegaRampOffset = kCareerLevels;
constexpr int kFinalBonus = 1000;
constexpr int kStars = 3;
constexpr float kFailedFreezeDelay = 0.1f;
constexpr float kCompleteFreezeDelay = 0.5f;
constexpr float kUnearnedStarAlpha = 0.25f;

int levelBonus(int levelNumber) {
  return levelNumber <= kMegaRampOffset ? levelNumber * 100 : (levelNumber - kMegaRampOffset) * 100;
}

bool inFlags(long long index) { return index >= 0 && index < SaveData::kRewardFlagCount; }

// The flag that marks the current level completed or skipped: its number minus one.
long long completedFlag() { return static_cast<long long>(GameManager::Instance().CurrentLevel) - 1; }

void setText(const ComponentRef<Text>& label, int value) {
  if (Text* t = label.get()) t->text = std::to_string(value);
}
}  // namespace

void KVT_GameController::save() { KVT_SaveLoad::SaveProgress(); }

bool KVT_GameController::completedBefore(int levelNumber) {
  const SaveData* sd = SaveData::Instance().get();
  if (!sd || levelNumber < 1) return false;
  if (levelNumber <= kCareerLevels) return sd->Level > levelNumber;
  if (levelNumber <= SaveData::kRewardFlagCount)
    return static_cast<long long>(sd->megaramp_level) + kMegaRampOffset > levelNumber;
  return false;
}

bool KVT_GameController::rewardPaid(int levelNumber) const {
  if (levelNumber == SaveData::kRewardFlagCount) return completedBefore(levelNumber);
  if (!inFlags(levelNumber)) return true;
  SaveData* sd = saveData();
  return !sd || sd->rewardFlag(levelNumber);
}

void KVT_GameController::markRewardPaid(int levelNumber) {
  // The last level has no flag of its own; its first completion raises the progress counter
  // that rewardPaid reads.
  if (SaveData* sd = saveData()) sd->setRewardFlag(levelNumber, true);
}

int KVT_GameController::bandEarned() const {
  const Level_Data& level = currentLevelData();
  const int total = level.Minutes * 60 + level.Seconds;
  const float share = total != 0 ? LevelTime / static_cast<float>(total) * 100.0f : 0.0f;
  const int p = total != 0 ? static_cast<int>(std::trunc(share)) : 0;
  for (size_t i = 0; i < level.RewardLevels.size(); ++i)
    if (p >= level.RewardLevels[i].MinTime && p <= level.RewardLevels[i].MaxTime) return static_cast<int>(i);
  return -1;
}

int KVT_GameController::starsFor(int band) const {
  const auto& bands = currentLevelData().RewardLevels;
  if (bands.empty()) return kStars;  // nothing to measure the ride by
  if (band < 0) return 0;
  // The band's place from the slowest (lowest MinTime) up, spread over the three stars.
  const int minTime = bands[static_cast<size_t>(band)].MinTime;
  const long rank = std::count_if(bands.begin(), bands.end(), [&](const Reward_Data& b) { return b.MinTime <= minTime; });
  const long n = static_cast<long>(bands.size());
  return static_cast<int>((kStars * rank + n - 1) / n);
}

void KVT_GameController::showStars() {
  GameObject* stars = Game_Elements.Stars_anim.get();
  if (!stars) return;
  stars->SetActive(true);
  // Stars past the earned ones stay on the panel, faint, so the player sees what was missed.
  int i = 0;
  for (Transform* child : stars->transform().children()) {
    if (Image* star = child->gameObject().GetComponent<Image>(); star && i >= stars_)
      star->color.a = kUnearnedStarAlpha;
    ++i;
  }
}

void KVT_GameController::offerDoubleReward() {
  GameObject* offer = double_reward_panel.get();
  if (!offer) return;
  // Offered only where the video will pay: once, after a ride that completed the level (a
  // skipped one has nothing to double), on a level with a reward to double.
  const auto& bands = currentLevelData().RewardLevels;
  const bool pays = outcome_ == Outcome::Completed && !doubled_ && !bands.empty() &&
                    !bands.front().RewardInfo.empty();
  offer->SetActive(pays);
  if (!pays) return;
  // The offer says what it pays: the first entry of the level's first band.
  if (Text* caption = offer->GetComponentInChildren<Text>(true))
    caption->text = "Watch a video: +" + std::to_string(bands.front().RewardInfo.front().RewardAmount) + " coins";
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
    // Paid once per attempt at most: the last level's paid state only changes with its
    // progress counter, after this.
    if (paidThisRide_ || rewardPaid(n)) continue;
    if (entry.RewardType == RewardTypes::Other) {
      Log::message("Reward # " + std::to_string(i) + "-> " + std::to_string(reward) + " " +
                   rewardTypeName(entry.RewardType));
      continue;
    }
    if (entry.RewardType != RewardTypes::Coins) continue;
    Log::message("Reward # " + std::to_string(i) + "-> " + std::to_string(reward) + " Coins");
    const int bonus = levelBonus(n);
    setText(coins, entry.RewardAmount);
    setText(Bonus_Reward_Text, bonus);
    setText(total_Reward_Text, bonus + entry.RewardAmount);
    paidThisRide_ = true;
    paidReward_ = entry.RewardAmount;
    paidBonus_ = bonus;
    if (SaveData* sd = saveData()) sd->addCoins(static_cast<long long>(bonus) + entry.RewardAmount);
    markRewardPaid(n);
    save();
  }
}

void KVT_GameController::UpdateLevel() {
  Log::message(std::to_string(currentLevel));
  SaveData* sd = saveData();
  if (!sd) return;
  const int mode = GameManager::Instance().CurrentMode;
  // In 64 bits: a hand-edited counter may sit at the end of the int range.
  auto raise = [](int& counter) {
    if (counter == INT_MAX) {
      Log::warning("The progress counter is at its highest value and stays there");
      return false;
    }
    ++counter;
    return true;
  };
  if (mode == 1 && currentLevel == sd->Level) {
    if (raise(sd->Level)) save();
  } else if (mode == 2 && currentLevel == static_cast<long long>(sd->megaramp_level) + kMegaRampOffset) {
    if (raise(sd->megaramp_level)) save();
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
  // A revive reopens the attempt; the steps of the outcome it replaced must not run on.
  const int attempt = attempt_;
  const bool lost = outcome_ == Outcome::Lost;
  muteBike();
  CancelInvoke();
  gm.PauseTimer();
  showPanel(SFX_Elements.CountDown, false);

  if (lost) {
    co_await WaitForSeconds{GameLooseDelay};
    if (attempt != attempt_) co_return;
    showPanel(Game_Elements.LevelFailed, true);
    co_await WaitForSeconds{kFailedFreezeDelay};
    if (attempt != attempt_) co_return;
    Time::setTimeScale(0.0f);
    // The attempt is over for good unless a revive offer is still open on screen; declining
    // that offer reports the failure instead.
    GameObject* offer = Game_Elements.ReviveLevel.get();
    if (!offer || !offer->activeInHierarchy()) FailEvent();
    co_return;
  }

  UpdateLevel();
  co_await WaitForSeconds{GameWinDelay};
  if (attempt != attempt_) co_return;
  SaveData* sd = saveData();
  if (currentLevel == PlayableLevels) {
    if (sd) sd->addCoins(kFinalBonus);
    if (Text* t = final_Reward_Text.get())
      t->text = "+" + std::to_string(static_cast<long long>(paidReward_) + paidBonus_ + kFinalBonus) + " coins";
    showPanel(Game_Elements.FinalComplete, true);
    save();
    sendCompletedEvent();
    co_await WaitForSeconds{kCompleteFreezeDelay};
    Time::setTimeScale(0.0f);
    KVT_AdsManager::ShowInterstitial(SequenceID);
    AudioListener::setPause(true);
    co_return;
  }

  const long long flag = completedFlag();
  Log::message(std::to_string(flag));
  // Flags past the save record's 65 are neither read nor written (Free Stunts levels).
  if (sd && inFlags(flag)) sd->setRewardFlag(static_cast<int>(flag), true);
  offerDoubleReward();
  showPanel(Game_Elements.LevelComplete, true);
  showStars();
  if (seenBefore_) showPanel(iconad, true);
  save();
  co_await WaitForSeconds{kCompleteFreezeDelay};
  Time::setTimeScale(0.0f);
  KVT_AdsManager::ShowInterstitial(SequenceID);
  sendCompletedEvent();
}

void KVT_GameController::SkipLevel() {
  if (outcome_ == Outcome::Completed || outcome_ == Outcome::Skipped) {
    Log::warning("SkipLevel: this attempt is already complete");
    return;
  }
  const bool running = outcome_ == Outcome::Running;
  stars_ = 0;
  endAttempt(Outcome::Skipped);
  if (running) {
    CancelInvoke();
    TimerPaused = true;
  }
  UpdateLevel();
  if (SaveData* sd = saveData(); sd && inFlags(completedFlag())) sd->setRewardFlag(static_cast<int>(completedFlag()), true);
  // A skipped level is complete: the loss it replaces is no longer on screen.
  showPanel(Game_Elements.LevelFailed, false);
  showPanel(Game_Elements.ReviveLevel, false);
  offerDoubleReward();
  showPanel(Game_Elements.LevelComplete, true);
  showStars();
  save();
}

void KVT_GameController::ShowVideo(bool x) { isskipping = x; }

void KVT_GameController::RewardedVideoCompleted() {
  if (isskipping) {
    if (outcome_ == Outcome::Completed || outcome_ == Outcome::Skipped) {
      Log::warning("Skip video: this attempt is already complete");
      return;
    }
    SkipLevel();
    showPanel(Game_Elements.LevelFailed, false);
    showPanel(Game_Elements.LevelComplete, true);
    showPanel(skip_panel, false);
    return;
  }
  if (outcome_ != Outcome::Completed || doubled_) {
    Log::warning("Double reward: only once, after a completed ride");
    return;
  }
  const Level_Data& level = currentLevelData();
  if (level.RewardLevels.empty() || level.RewardLevels.front().RewardInfo.empty()) {
    Log::error("Level " + std::to_string(currentLevel) +
               " has no reward band entry to double: the double reward pays nothing");
    return;
  }
  doubled_ = true;
  const int amount = level.RewardLevels.front().RewardInfo.front().RewardAmount;
  // The panel adds what the video paid to what the ride paid, so its total is the whole rise.
  paidReward_ += amount;
  setText(coins, paidReward_);
  setText(Bonus_Reward_Text, paidBonus_);
  setText(total_Reward_Text, paidReward_ + paidBonus_);
  if (SaveData* sd = saveData()) sd->addCoins(amount);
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
