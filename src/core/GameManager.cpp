#include "core/GameManager.h"

#include "core/LevelControllerPort.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void GameManager::resetForTests() {
  GameManager fresh;
  *this = fresh;
}

LevelControllerPort* GameManager::findLevelController(const char* operation) {
  // Looked up on every call: the gameplay scene comes and goes.
  if (Runtime::hasCurrent())
    if (GameObject* obj = Runtime::current().FindWithTag("GameController"))
      for (auto& c : obj->components())
        if (auto* port = dynamic_cast<LevelControllerPort*>(c.get()); port && !c->life().destroyed)
          return port;
  Log::warning(std::string("GameManager.") + operation +
               ": no level controller in this scene (no object tagged \"GameController\")");
  return nullptr;
}

void GameManager::TaskComplete() {
  if (Objectives >= 1) --Objectives;
  if (auto* lc = findLevelController("TaskComplete")) lc->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (GameStatus == "Loose") {
    Log::warning("Game loose being called multiple times !");
    return;
  }
  GameStatus = "Loose";
  if (auto* lc = findLevelController("GameLoose")) lc->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
  if (auto* lc = findLevelController("PauseTimer")) lc->setTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (auto* lc = findLevelController("ResumeTimer")) lc->setTimerPaused(false);
}

}  // namespace crank
