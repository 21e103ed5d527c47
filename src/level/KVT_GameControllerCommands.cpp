// The in-level commands of the scene's buttons and the scene changes they start.

#include "core/GameManager.h"
#include "level/KVT_GameController.h"
#include "level/LevelDefinition.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/SteeringDevices.h"
#include "platform/input/VehicleControlSettings.h"
#include "services/KVT_AdsManager.h"
#include "ui/LoadingProgress.h"

namespace crank {

namespace {
constexpr float kMenuLoadWait = 3.0f;
}  // namespace

void KVT_GameController::Update() {
  // Picks up a respawn after a revive at once, so the clock goes on without waiting for a report.
  if (outcome_ == Outcome::Lost) acceptsReports();
  if (menuWaited_ >= 0.0f)
    showLoadProgress(waitThenLoadProgress(menuWaited_ / kMenuLoadWait, async ? async->progress() : 0.0f), fillbar.get(),
                     progress_text.get());
  else if (async)
    showLoadProgress(async->progress(), fillbar.get(), progress_text.get());
}

void KVT_GameController::PauseGame() {
  KVT_AdsManager::ShowInterstitial(SequenceID);
  Time::setTimeScale(0.0f);
  AudioListener::setPause(true);
}

void KVT_GameController::ResumeGame() {
  Time::setTimeScale(1.0f);
  AudioListener::setPause(false);
}

void KVT_GameController::RetryLevel() {
  showPanel(Game_Elements.LoadingScreen, true);
  StartCoroutine(LevelStart_retry());
}

void KVT_GameController::retry_level() { StartCoroutine(LevelStart_retry()); }

void KVT_GameController::NextLevel() {
  auto& gm = GameManager::Instance();
  // Free Stunts parks stand apart from the run of Career into Mega Ramp: Next rides the next
  // park, and after the last one leads back to the level grid.
  if (gm.CurrentMode == static_cast<int>(GameMode::FreeStunts) && currentLevel >= PlayableLevels) {
    showPanel(Game_Elements.LoadingScreen, true);
    if (currentLevel < static_cast<int>(Levels.size())) {
      gm.CurrentLevel = currentLevel + 1;
      runtime().scenes().LoadScene(sceneName(NextScene));
    } else {
      runtime().scenes().LoadScene(sceneName(Scenes::LevelSelection));
    }
    return;
  }
  // Beyond the last playable level there is no next one either (a script can ask for any
  // level number); this also keeps the counter from running past the int range.
  if (currentLevel >= PlayableLevels) return;
  ++gm.CurrentLevel;
  // The mode follows the level number: Career's last level leads on into Mega Ramp, whose
  // progress counter that ride must raise.
  if (gm.CurrentLevel > kCareerLevels + kMegaRampLevels)
    gm.CurrentMode = static_cast<int>(GameMode::FreeStunts);
  else if (gm.CurrentLevel > kCareerLevels)
    gm.CurrentMode = static_cast<int>(GameMode::MegaRamp);
  showPanel(Game_Elements.LoadingScreen, true);
  runtime().scenes().LoadScene(sceneName(NextScene));
}

void KVT_GameController::MainMenu() {
  showPanel(Game_Elements.LoadingScreen, true);
  KVT_AdsManager::HideBanner();
  StartCoroutine(LevelStart());
}

void KVT_GameController::ShowAds(AdPlacement id) { KVT_AdsManager::ShowInterstitial(id); }

Routine KVT_GameController::untilLoaded() {
  // Frame by frame rather than a predicate wait: the scene switch destroys this routine while
  // it waits, and g++ 12 destroys a temporary awaiter twice when that happens.
  while (async && !async->isDone()) co_await NextFrame{};
}

Routine KVT_GameController::LevelStart() {
  // Real seconds, so that a paused game leaves as well; the bar shows the wait going by.
  for (menuWaited_ = 0.0f; menuWaited_ < kMenuLoadWait; menuWaited_ += Time::unscaledDeltaTime()) co_await NextFrame{};
  async = runtime().scenes().LoadSceneAsync(sceneName(PreviousScene));
  // A scene that cannot be loaded leaves the loading panel up; the load has logged why.
  if (!async) co_return;
  co_await untilLoaded();
}

Routine KVT_GameController::LevelStart_retry() {
  async = runtime().scenes().LoadSceneAsync(runtime().scenes().activeScene().buildIndex);
  if (!async) co_return;
  co_await untilLoaded();
}

void KVT_GameController::stepControls() {
  switch (current_controls) {
    case 0:
      VehicleControlSettings::setMobileController(MobileController::TouchScreen);
      current_controls = 1;
      break;
    case 1:
      VehicleControlSettings::setMobileController(MobileController::SteeringWheel);
      current_controls = 2;
      break;
    default:
      VehicleControlSettings::setMobileController(MobileController::Gyro);
      current_controls = 0;
      break;
  }
}

bool KVT_GameController::steeringUsable(MobileController mode) const {
  return mode != MobileController::Gyro || SteeringDevices::of(runtime()).tiltSensor;
}

void KVT_GameController::Change_Controls() {
  // Every press changes what steers: a step of the cycle that would set the mode already in
  // use, or tilt on a device without a tilt sensor, is passed over.
  for (int step = 0; step < 3; ++step) {
    const MobileController before = VehicleControlSettings::mobileController();
    stepControls();
    const MobileController now = VehicleControlSettings::mobileController();
    if (now != before && steeringUsable(now)) break;
  }
  showControlsCaption();
}

MobileController KVT_GameController::nextControls() const {
  MobileController mode = VehicleControlSettings::mobileController();
  int position = current_controls;
  for (int step = 0; step < 3; ++step) {
    const MobileController before = mode;
    mode = position == 0 ? MobileController::TouchScreen
           : position == 1 ? MobileController::SteeringWheel
                           : MobileController::Gyro;
    position = position == 0 ? 1 : position == 1 ? 2 : 0;
    if (mode != before && steeringUsable(mode)) break;
  }
  return mode;
}

const char* KVT_GameController::controlsName(MobileController mode) {
  switch (mode) {
    case MobileController::TouchScreen: return "Buttons";
    case MobileController::SteeringWheel: return "Wheel";
    case MobileController::Gyro: return "Tilt";
  }
  return "Buttons";
}

void KVT_GameController::showControlsCaption() {
  if (Text* t = controlsCaption.get()) t->text = std::string("Steer with: ") + controlsName(nextControls());
}

void KVT_GameController::siren_toggle() {
  GameObject* s = siren.get();
  Image* image = Siren_Image.get();
  if (s && s->activeInHierarchy()) {
    if (image) image->sprite = Siren_OffSprite;
    s->SetActive(false);
  } else {
    if (image) image->sprite = Siren_OnSprite;
    if (s) s->SetActive(true);
  }
}

}  // namespace crank
