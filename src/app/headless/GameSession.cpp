#include "app/headless/GameSession.h"

#include "core/GameManager.h"
#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/DataDirLock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/Random.h"
#include "scenes/GameScenes.h"

namespace crank::app {

void applyLevelChoice(const ProgramOptions& o) {
  if (o.scene.empty()) return;
  GameManager::Instance().CurrentMode = o.mode;
  GameManager::Instance().CurrentLevel = o.level;
}

GameSession::GameSession(const ProgramOptions& o, const Prepare& prepare) : runtime_(std::make_unique<Runtime>()) {
  // The game's state lives in this runtime: it is current while the session starts.
  Runtime::Use use(*runtime_);
  if (!o.dataDir.empty()) DataDir::set(o.dataDir);
  if (!o.assetsDir.empty()) Assets::setRoot(o.assetsDir);
  // Without its data files the game has no levels, bikes or settings: say where it looked.
  std::error_code ec;
  if (!std::filesystem::is_directory(Assets::root(), ec)) {
    error_ = "The game's data files are not in " + ProblemText::printable(Assets::root().string()) + ": " +
             (std::filesystem::exists(Assets::root(), ec) ? "it is not a folder" : "there is no such folder") +
             " (give their folder with --assets)";
    return;
  }
  // A game that cannot keep its save, or shares it with another running game, does not start:
  // the player would lose what they play.
  lock_ = std::make_unique<DataDirLock>(DataDir::path());
  if (!lock_->held()) {
    error_ = lock_->error();
    return;
  }
  Log::openFile(DataDir::file("crankset.log").string());
  Random::seed(o.seed);
  for (unsigned long long i = 0; i < o.randomDraws; ++i) Random::next();
  applyLevelChoice(o);
  if (prepare) prepare(*runtime_);
  AdService::install(*runtime_);  // the ad service is part of the platform: always present
  scenes::registerAll(*runtime_);
  const std::string first = o.scene.empty() ? scenes::kFirstScene : o.scene;
  if (!runtime_->scenes().buildNow(*runtime_, first)) error_ = "no scene named '" + first + "'";
}

GameSession::~GameSession() {
  if (!lock_ || !lock_->held()) return;  // nothing was started
  Runtime::Use use(*runtime_);
  runtime_->destroyAllObjects();
  AnalyticsService::instance().waitForDependencyCheck();
  Preferences::Save();
  Log::closeFile();
}

}  // namespace crank::app
