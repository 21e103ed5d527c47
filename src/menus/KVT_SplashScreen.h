#pragma once
// The first scene's controller: keeps the screen awake, loads the saved progress, starts the
// ad service and keeps ads preloaded for the whole run, then moves on to the main menu.

#include <string>

#include "core/Scenes.h"
#include "platform/engine/Component.h"
#include "services/AdPlacement.h"

namespace crank {

class KVT_SplashScreen : public Component {
 public:
  // The ad service's value for the store the game ships in.
  static constexpr int kTargetPlatform = 41;

  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 0.0f;
  bool devmode = false;
  std::string appSignature;  // from the shipped ad settings

  void OnEnable() override;
  void Start() override;

  void InitializeGame();
  Routine StartGame();

  // The preload handlers: each asks for the next ad of its kind. They use nothing of the
  // splash scene and stay subscribed for the rest of the game.
  static void OnInterstitialShown(AdPlacement placement);
  static void OnRewardedVideoShown();
  static void OnInterstitialFailedToShow(AdPlacement placement);
  static void OnRewardedVideoFailedToShow();
};

}  // namespace crank
