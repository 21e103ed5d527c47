#pragma once
// A watch-a-video offer on a button (skip the level, double the reward): pressing the button
// asks the ad service for a rewarded video, and only a video this offer asked for pays, once
// it has been watched to its end, by running the offer's wired calls. So one video never pays
// two offers that happen to be on screen together.

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/widgets/UiEvent.h"

namespace crank {

class AdService;

class RewardedVideoOffer : public Component {
 public:
  UiEvent<> onCompleted;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Watch();

  bool waiting() const { return waiting_; }

 private:
  AdService* service_ = nullptr;
  Connection completed_, shown_, failed_;
  bool requesting_ = false;
  bool waiting_ = false;
};

}  // namespace crank
