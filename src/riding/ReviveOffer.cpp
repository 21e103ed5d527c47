/*
 * Compares the game status with the previous frame's, so the offer reacts to the moment of losing
 * and not to the lost state that follows.
 */
#include "riding/ReviveOffer.h"

#include "core/GameManager.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Time.h"
#include "riding/bikeCollisionCheck.h"
#include "services/AdPlacement.h"

namespace crank {

void ReviveOffer::Update() {
  const GameManager& gm = GameManager::Instance();
  const bool lost = gm.GameStatus == "Loose";
  GameObject* p = panel.get();
  if (lost && !wasLost_ && !offered_ && p && AdService::instance() &&
      gm.ReviveCount < bikeCollisionCheck::kReviveBudget) {
    offered_ = true;
    p->SetActive(true);
  }
  // Updated even when no offer came up, so a loss without a panel, ad service or revive budget is
  // not offered later.
  wasLost_ = lost;
  if (Button* watch = watchButton.get()) {
    GameObject* failed = failedPanel.get();
    AdService* ads = AdService::instance();
    watch->interactable = failed && failed->activeInHierarchy() && Time::timeScale() == 0.0f && ads &&
                          ads->isRewardedVideoAvailable(static_cast<int>(AdPlacement::Default));
  }
}

}  // namespace crank
