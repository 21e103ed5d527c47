#include "riding/TriggerManager.h"

namespace crank {

void TriggerManager::Start() {}
void TriggerManager::OnTriggerEnter(GameObject&) {}
void TriggerManager::Update() {}
void TriggerManager::StartStuntView() {}
Routine TriggerManager::EndStuntView() { co_return; }

}  // namespace crank
