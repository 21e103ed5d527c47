#pragma once
// What the level controller needs of the riding layer's gameplay manager, which sits on the
// same object but lives in a layer above: the bike being ridden, whose sounds are muted when
// the attempt ends.

namespace crank {

class GameObject;

class GamePlayManagerPort {
 public:
  virtual ~GamePlayManagerPort() = default;
  virtual GameObject* PlayerBike() const = 0;
};

}  // namespace crank
