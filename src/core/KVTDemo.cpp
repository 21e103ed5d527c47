/*
 * Holds no state: calls go to the GameManager singleton, whose own checks decide whether a report
 * still counts.
 */
#include "core/KVTDemo.h"

#include "core/GameManager.h"

namespace crank {

void KVTDemo::TaskComplete() { GameManager::Instance().TaskComplete(); }
void KVTDemo::GameLoose(int index) { GameManager::Instance().GameLoose(index); }
void KVTDemo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void KVTDemo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }

}  // namespace crank
