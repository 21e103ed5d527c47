#pragma once
// The rider on the bike: his pose every frame from the rider-control record (leaning with the
// steering and the sideways shift, fore and aft with the pedals and the forward shift), the
// stunt animations fired by PlayStunt, the animator's "upper" and "sideBike" poses, leaning back
// for as long as the bike rides on its back wheel alone (a manual), hands and
// feet pinned to the bar and pedals, and a ragdoll thrown off when the bike crashes. The
// ragdoll goes and the riding rider comes back when the bike restarts.

#include <string>

#include "platform/bicycle/RiderBody.h"
#include "platform/bicycle/RiderLimbs.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class Animator;
class BicycleModel;
class controlHub;

class RiderRig : public Component {
 public:
  bool useIk = true;        // hands on the bar, feet on the pedals
  bool useFootOnly = true;  // feet on the pedals (only while useIk)

  // Parts the builder wires.
  Transform* body = nullptr;       // the visible riding rider, hidden while a ragdoll lies about
  Transform* leanFrame = nullptr;  // inside `body`, leaned by the rig; the limbs are its children
  Transform* pedalLeft = nullptr;
  Transform* pedalRight = nullptr;
  Transform* gripLeft = nullptr;
  Transform* gripRight = nullptr;
  RiderLimbs limbs;
  Color color{0.15f, 0.35f, 0.8f, 1.0f};
  RiderLook look;  // the ragdoll is dressed the same

  // "bannyhope", "manual", "backflip360", "rightflip180"; anything else does nothing.
  void PlayStunt(const std::string& name);

  const std::string& playingClip() const { return clip_; }
  GameObject* ragdoll() const { return ragdoll_.get(); }
  Animator* animator();
  Vec3 handWorld(int side) const;  // 0 left, 1 right
  Vec3 footWorld(int side) const;
  bool upperPose() const { return upperWeight_ > 0.5f; }
  bool sideBikePose() const { return sideWeight_ > 0.5f; }
  bool manualPose() const { return manualWeight_ > 0.5f; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  controlHub* hub();
  void spawnRagdoll();
  void removeRagdoll();
  RiderPose poseForThisFrame(float dt);
  const Transform& limbFrame() const;

  Animator* animator_ = nullptr;
  BicycleModel* model_ = nullptr;
  ObjectRef hubObject_;
  ObjectRef ragdoll_;
  bool wasCrashed_ = false;
  int restartsSeen_ = 0;
  std::string clip_;
  float clipTime_ = 0.0f;
  float upperWeight_ = 0.0f, sideWeight_ = 0.0f, manualWeight_ = 0.0f;
  float handPin_ = 1.0f, footPin_ = 1.0f;
};

}  // namespace crank
