#pragma once
// The free-coins panel: shows its watch-video button when the ad service has a video ready,
// starts the video, and pays 1000 coins for every video watched to the end while the panel is
// open. The coins are saved at once, so quitting right after the video loses nothing.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "services/AdPlacement.h"
#include "services/RewardedVideoSubscription.h"

namespace crank {

class PlayerSelectionPort;

class Store_Manager : public Component {
 public:
  static constexpr int kRewardCoins = 1000;

  ObjectRef FreeCoinsPanel;
  ObjectRef CoinsVideoButton;
  PlayerSelectionPort* player_selection = nullptr;  // the bike selection's counters; empty in the main menu
  AdPlacement id = AdPlacement::Default;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void ShowVideo();
  void RewardedVideoCompleted();
  void rewarded_Video_Coins();

 private:
  RewardedVideoSubscription completed_;
};

}  // namespace crank
