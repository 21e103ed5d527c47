/*
 * Builds the splash scene in code: the camera, the analytics object, a canvas with the title
 * texts, and the controller that is told which scene comes next.
 */
#include "menus/KVT_SplashScreen.h"
#include "platform/engine/Runtime.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneBuilders.h"
#include "services/AdSettings.h"
#include "services/AnalyticsLogger.h"

namespace crank::scenes {

using namespace menu;

void buildSplashScreen(Runtime& rt) {
  menuCamera(rt, kBackdrop);
  // The analytics check has to start with the first scene.
  rt.CreateObject("AnalyticsLogger").AddComponent<AnalyticsLogger>();

  auto& canvas = canvasRoot(rt, "Canvas");
  card(rt, "Background", canvas, {0, 0, 1280, 720}, kBackdrop, "splash_background");
  // The stripe spans y 300 to 440 and holds both texts: the title from 300 to 400 and the subtitle
  // from 395 to 435.
  card(rt, "Stripe", canvas, {0, 300, 1280, 140}, kCard, "stripe_panel");
  label(rt, "Title", canvas, {0, 300, 1280, 100}, "CRANKSET", 96.0f, kAccent);
  label(rt, "Subtitle", canvas, {0, 395, 1280, 40}, "BIKE STUNTS", 30.0f, kInk);
  label(rt, "Hint", canvas, {0, 620, 1280, 40}, "Getting the bikes ready...", 22.0f, kMuted);

  const AdSettings ads = AdSettings::load();
  auto& splash = rt.CreateObject("SplashController").AddComponent<KVT_SplashScreen>();
  // Set after AddComponent has returned, so nothing the component does while being added can see
  // these values.
  splash.NextScene = Scenes::MainMenu;
  splash.WaitTime = 2.0f;
  splash.devmode = ads.devmode;
  splash.appSignature = ads.appSignature;
}

}  // namespace crank::scenes
