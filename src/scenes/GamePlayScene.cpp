#include <algorithm>

#include "core/GameManager.h"
#include "core/KVTDemo.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelTable.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/WidgetFactory.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GamePlayRiding.h"
#include "scenes/SceneBuilders.h"

namespace crank::scenes {

namespace gameplay {

KVT_GameController& buildController(Runtime& rt) {
  GameObject& obj = rt.CreateObject("GameController");
  obj.setTag("GameController");
  auto& gc = obj.AddComponent<KVT_GameController>();
  gc.PreviousScene = Scenes::MainMenu;
  gc.NextScene = Scenes::GamePlay;
  gc.ReasonBased = true;
  // By reason index: every loss reports 0 but the clock's, which has its own.
  gc.States = {{"icon_gameover", "Too many falls: the third one ends the ride"}, {"icon_clock", "The clock ran out"}};
  gc.GameWinDelay = 2.0f;
  gc.GameLooseDelay = 1.5f;
  gc.SequenceID = AdPlacement::Gameplay;
  obj.AddComponent<KVTDemo>();
  return gc;
}

void buildLevels(Runtime& rt, KVT_GameController& gc) {
  const auto& gm = GameManager::Instance();
  const int played = KVT_GameController::levelNumberFor(gm.CurrentMode, gm.CurrentLevel);
  gc.Levels = LevelTable::build(rt, *LevelFileCache::load(Assets::path("levels")), played);
  // "Next" runs from Career into Mega Ramp and ends with Mega Ramp's last level, whose finish
  // pays the final bonus. Free Stunts stands apart: no next level and no bonus from it.
  gc.PlayableLevels = std::min(static_cast<int>(gc.Levels.size()), kCareerLevels + kMegaRampLevels);
}

void buildCamera(Runtime& rt) {
  GameObject& cam = rt.CreateObject("Main Camera");
  cam.setTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().setPosition({0.0f, 4.0f, -9.0f});
  cam.transform().setEulerAngles({12.0f, 0.0f, 0.0f});
}

}  // namespace gameplay

void buildGamePlay(Runtime& rt) {
  KVT_GameController& gc = gameplay::buildController(rt);
  gameplay::buildSounds(rt, gc);
  gameplay::buildLevels(rt, gc);
  gameplay::buildCamera(rt);
  GameObject& hud = gameplay::buildHud(rt, gc);
  gameplay::buildPanels(rt, gc);
  gameplay::buildRiding(rt, gc);
  // The riding layer adds its own buttons to the HUD: all of them keep to the screen's edges.
  widgets::anchorChildrenToEdges(hud);
}

}  // namespace crank::scenes
