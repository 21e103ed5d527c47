#include "core/GameManager.h"

#include "core/LevelControllerPort.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {

GameManager& GameManager::Instance() { return Runtime::current().service<GameManager>(); }

LevelControllerPort* GameManager::findLevelController(const char* operation, bool warnIfMissing) {
  // Looked up on every call: the gameplay scene comes and goes.
  if (Runtime::hasCurrent())
    if (GameObject* obj = Runtime::current().FindWithTag("GameController"))
      for (auto& c : obj->components())
        if (auto* port = dynamic_cast<LevelControllerPort*>(c.get()); port && !c->life().destroyed)
          return port;
  if (!warnIfMissing) return nullptr;
  Log::warning(std::string("GameManager.") + operation +
               ": no level controller in this scene (no object tagged \"GameController\")");
  return nullptr;
}

bool GameManager::attemptEnded() {
  LevelControllerPort* lc = findLevelController("attemptEnded", false);
  return lc && !lc->acceptsReports();
}

void GameManager::TaskComplete() {
  LevelControllerPort* lc = findLevelController("TaskComplete");
  // After the outcome the counters stay as they were: a revive that reopens the attempt goes
  // on from the objective the rider was on.
  if (lc && !lc->acceptsReports()) {
    Log::message("TaskComplete after the attempt has ended: ignored");
    return;
  }
  if (Objectives >= 1) --Objectives;
  if (lc) lc->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
  LevelControllerPort* lc = findLevelController("GameLoose");
  if (lc && !lc->acceptsReports()) {
    // A loss after a finish must not undo it; a second loss is refused as before.
    if (GameStatus == "Loose")
      Log::warning("Game loose being called multiple times !");
    else
      Log::message("GameLoose after the attempt has ended: ignored");
    return;
  }
  if (GameStatus == "Loose") {
    Log::warning("Game loose being called multiple times !");
    return;
  }
  GameStatus = "Loose";
  if (lc) lc->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
  if (auto* lc = findLevelController("PauseTimer")) lc->setTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (auto* lc = findLevelController("ResumeTimer")) lc->setTimerPaused(false);
}

}  // namespace crank
