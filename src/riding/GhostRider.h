#pragma once
// Shows the level's kept ghost beside the player: a see-through copy of the bike's and the
// rider's visual parts (meshes only: no colliders, no bodies, no scripts), moved at every
// physics step from the countdown's GO along the ghost's poses, and hidden once its ride is
// over. The rider's limbs keep the pose they had when the copy was made.

#include <string>

#include "core/GhostFile.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class CountDown;
class GamePlayManager;

class GhostRider : public Component {
 public:
  static constexpr float kAlpha = 0.35f;

  ComponentRef<CountDown> countdown;
  ComponentRef<GamePlayManager> manager;
  int mode = 0;
  int level = 0;

  void Start() override;
  void FixedUpdate() override;

  bool hasGhost() const { return loaded_; }
  // The step of the ghost on show, or -1 while it is hidden.
  int shownStep() const { return shown_; }
  GameObject* bikeCopy() const { return bike_.get(); }
  GameObject* riderCopy() const { return rider_.get(); }

 private:
  void buildCopies();
  void show(int step);

  GhostRide ride_;
  bool loaded_ = false;
  bool built_ = false;
  int next_ = 0;
  int shown_ = -1;
  ObjectRef bike_;
  ObjectRef rider_;
};

}  // namespace crank
