/*
 * Simulates rewarded videos with a small state machine: a load request leads from None through
 * Loading to Ready, and showing leads to Playing and back to None. One timer serves both loading
 * and playing, and a driver object that survives scene changes advances it in unscaled time. The
 * service itself belongs to the current runtime.
 */
#include "platform/ads/AdService.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace crank {
namespace {

struct InstalledAdService {
  std::unique_ptr<AdService> service;
};
std::unique_ptr<AdService>& holder() { return Runtime::current().service<InstalledAdService>().service; }

// Drives the service from the frame loop and gives scripts a way to end a video.
class AdServiceDriver : public Component {
 public:
  void Update() override {
    if (auto* ads = AdService::instance()) ads->advance(Time::unscaledDeltaTime());
  }
  void CloseVideo() {
    if (auto* ads = AdService::instance()) ads->closeRewardedVideo();
  }
  void FinishVideo() {
    if (auto* ads = AdService::instance()) ads->finishRewardedVideo();
  }
};

}  // namespace

AdService* AdService::instance() { return holder().get(); }

AdService& AdService::install(Runtime& rt) {
  // Installing again keeps the existing service and driver object instead of adding a second
  // driver, which would run the timer twice as fast.
  if (!holder()) holder() = std::make_unique<AdService>();
  if (!rt.Find("AdService")) {
    auto& obj = rt.CreateObject("AdService");
    obj.AddComponent<AdServiceDriver>();
    rt.DontDestroyOnLoad(obj);
  }
  Operations::add("AdService", "CloseVideo", &AdServiceDriver::CloseVideo);
  Operations::add("AdService", "FinishVideo", &AdServiceDriver::FinishVideo);
  return *holder();
}

void AdService::uninstall() { holder().reset(); }

void AdService::initialise(const std::string& appSignature, bool devMode, bool, int platform) {
  initialised_ = true;
  signature_ = appSignature;
  if (devMode)
    Log::message("Ad service started in development mode for platform " + std::to_string(platform));
}

void AdService::loadRewardedVideo() {
  ++rewardedLoads_;
  // While a video plays the timer is in use, so the request is only remembered; when one is
  // already loading or ready, just the counter moves.
  if (state_ == VideoState::Playing) {
    loadQueued_ = true;
  } else if (state_ == VideoState::None) {
    state_ = VideoState::Loading;
    timer_ = loadSeconds;
  }
}

bool AdService::isRewardedVideoAvailable(int) const { return state_ == VideoState::Ready; }

void AdService::showRewardedVideo(int) {
  if (state_ != VideoState::Ready) {
    rewardedVideoFailedToShow.emit();
    return;
  }
  state_ = VideoState::Playing;
  timer_ = videoSeconds;
  // Emitted after the state is Playing, so a handler that asks for the next video at once gets it
  // queued rather than ignored.
  rewardedVideoShown.emit();
}

void AdService::closeRewardedVideo() {
  if (state_ != VideoState::Playing) return;
  state_ = VideoState::None;
  // exchange reads and clears the flag together, so one queued request starts one load. Closing
  // emits no completed event, so no reward follows.
  if (std::exchange(loadQueued_, false)) {
    state_ = VideoState::Loading;
    timer_ = loadSeconds;
  }
}

void AdService::finishRewardedVideo() {
  // Overshoots the time left slightly: with 2.0 seconds to go the timer ends near -0.001, and
  // advance completes the video as usual.
  if (state_ == VideoState::Playing) advance(timer_ + 1e-3f);
}

void AdService::loadInterstitial() { ++interstitialLoads_; }

void AdService::advance(float dt) {
  if (state_ == VideoState::None || state_ == VideoState::Ready) return;
  timer_ -= dt;
  // One call makes at most one transition, and surplus time is dropped: a 2.5 second step on a 1
  // second load just ends in Ready.
  if (timer_ > 0.0f) return;
  if (state_ == VideoState::Loading) {
    state_ = VideoState::Ready;
    return;
  }
  // Watched to the end.
  state_ = VideoState::None;
  ++completed_;
  if (std::exchange(loadQueued_, false)) {
    state_ = VideoState::Loading;
    timer_ = loadSeconds;
  }
  // Emitted last, when the state and any queued load are settled, so handlers can call back into
  // the service.
  rewardedVideoCompleted.emit();
}

}  // namespace crank
