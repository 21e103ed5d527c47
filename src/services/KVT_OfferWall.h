#pragma once
// Owns the offer-wall panel, which this game keeps hidden.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class KVT_OfferWall : public Component {
 public:
  ObjectRef OfferWall;

  void Start() override;
  void ShowRewardedVideo() {}  // the offer wall shows no videos
};

}  // namespace crank
