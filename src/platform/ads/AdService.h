#pragma once
// Our ad-mediation service. It serves rewarded videos and accepts interstitial requests; no
// network, no real ads. A rewarded video becomes available some time after a load request;
// shown, it plays for a while and then raises the completed event, unless the player closes it
// early, which raises nothing. Interstitials are only ever preloaded. Events are raised from the
// frame loop, on the main thread. The service lives as long as its runtime once installed; while
// it is not installed, instance() is null (an absent SDK).

#include <memory>
#include <string>

#include "platform/engine/Signal.h"

namespace crank {

class Runtime;

class AdService {
 public:
  enum class VideoState { None, Loading, Ready, Playing };

  static AdService* instance();
  // Makes the service present and drives it from the runtime's frames (real time).
  static AdService& install(Runtime& rt);
  static void uninstall();

  void initialise(const std::string& appSignature, bool devMode, bool userConsent, int platform);
  bool initialised() const { return initialised_; }
  const std::string& appSignature() const { return signature_; }

  void loadRewardedVideo();
  bool isRewardedVideoAvailable(int placement) const;
  void showRewardedVideo(int placement);
  void closeRewardedVideo();   // the player closes the video before its end
  void finishRewardedVideo();  // skip to the end (tests, scripts)
  void loadInterstitial();

  Signal<> rewardedVideoCompleted;
  Signal<> rewardedVideoShown;
  Signal<> rewardedVideoFailedToShow;
  Signal<int> interstitialShown;
  Signal<int> interstitialFailedToShow;

  // How long things take, in real seconds.
  float loadSeconds = 1.0f;
  float videoSeconds = 3.0f;

  VideoState videoState() const { return state_; }
  float videoTimeLeft() const { return state_ == VideoState::Playing ? timer_ : 0.0f; }
  int rewardedLoadRequests() const { return rewardedLoads_; }
  int interstitialLoadRequests() const { return interstitialLoads_; }
  int videosCompleted() const { return completed_; }

  void advance(float realSeconds);

 private:
  bool initialised_ = false;
  std::string signature_;
  VideoState state_ = VideoState::None;
  float timer_ = 0.0f;
  bool loadQueued_ = false;  // a load asked for while a video plays
  int rewardedLoads_ = 0;
  int interstitialLoads_ = 0;
  int completed_ = 0;
};

}  // namespace crank
