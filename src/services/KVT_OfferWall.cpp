/*
 * Hides the offer wall panel at start, if one is assigned.
 */
#include "services/KVT_OfferWall.h"

#include "platform/engine/GameObject.h"

namespace crank {

void KVT_OfferWall::Start() {
  if (OfferWall) OfferWall->SetActive(false);
}

}  // namespace crank
