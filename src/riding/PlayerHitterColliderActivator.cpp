/*
 * Waits out the delay in a coroutine and looks the hazard up only afterwards, so an empty
 * reference does nothing.
 */
#include "riding/PlayerHitterColliderActivator.h"

#include "platform/engine/GameObject.h"

namespace crank {

void PlayerHitterColliderActivator::Start() { StartCoroutine(ActivateLater()); }

Routine PlayerHitterColliderActivator::ActivateLater() {
  co_await WaitForSeconds{delay};
  if (GameObject* hazard = hitterObj.get()) hazard->SetActive(true);
}

}  // namespace crank
