/*
 * Poses the rider once per frame and swaps him for a loose body when the bike crashes. LateUpdate
 * first settles the ragdoll's coming and going, and poses nobody while one exists. Otherwise it
 * takes a blended pose from the animator flags, wheel contacts and running stunt clip, adds lean
 * and weight shift from the control hub, pulls hands and feet onto their targets, and hands the
 * result to the limbs. PlayStunt only sets an animator trigger, which the next pose pass consumes
 * to start the clip.
 */
#include "platform/bicycle/RiderRig.h"

#include <algorithm>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/VisualPart.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace crank {

namespace {
struct StuntName {
  const char* stunt;
  const char* trigger;
};
// PlayStunt matches the left column; the right one is both the animator trigger and the clip name
// given to RiderPose::clip.
constexpr StuntName kStunts[] = {
    {"bannyhope", "bunnyHop"},
    {"manual", "manual"},
    {"backflip360", "backflip360"},
    {"rightflip180", "rightflip180"},
};
constexpr char kRidingState[] = "Riding";
// At 4 per second a pose fades fully in or out in a quarter of a second.
constexpr float kPoseBlendRate = 4.0f;  // pose weights move this much per second
constexpr float kPinBlendRate = 6.0f;

Vec3 mixed(const Vec3& a, const Vec3& b, float w) { return a + (b - a) * w; }
}  // namespace

Animator* RiderRig::animator() {
  if (!animator_) animator_ = gameObject().GetComponent<Animator>();
  return animator_;
}

// The model's hub wins once the model is known. Until then the scenario object is looked up by
// name, and looked up again whenever the held reference is empty.
controlHub* RiderRig::hub() {
  if (model_) return model_->hub();
  if (GameObject* o = hubObject_.get()) return o->GetComponent<controlHub>();
  hubObject_ = runtime().Find("gameScenario");
  return hubObject_ ? hubObject_->GetComponent<controlHub>() : nullptr;
}

void RiderRig::PlayStunt(const std::string& name) {
  for (const StuntName& s : kStunts)
    if (name == s.stunt) {
      if (Animator* a = animator()) a->SetTrigger(s.trigger);
      return;
    }
}

// The space that the limb positions are in, so pinning and handWorld/footWorld must all go through
// it.
const Transform& RiderRig::limbFrame() const {
  if (leanFrame) return *leanFrame;
  return body ? *body : transform();
}

Vec3 RiderRig::handWorld(int side) const {
  return limbFrame().transformPoint(limbs.hands[std::clamp(side, 0, 1)]);
}

Vec3 RiderRig::footWorld(int side) const {
  return limbFrame().transformPoint(limbs.feet[std::clamp(side, 0, 1)]);
}

void RiderRig::LateUpdate() {
  if (!model_) model_ = gameObject().GetComponentInParent<BicycleModel>();
  controlHub* h = hub();
  const bool crashed = model_ && model_->crashed;
  // A changed restart count clears the ragdoll even if the crashed flag is never seen false
  // between two frames.
  const bool restarted = model_ && model_->restartCount() != restartsSeen_;
  if (model_) restartsSeen_ = model_->restartCount();
  if (ragdoll_ && (!crashed || restarted || (h && h->restartBike))) removeRagdoll();
  if (crashed && !wasCrashed_) spawnRagdoll();
  wasCrashed_ = crashed;
  if (ragdoll_) return;  // nobody on the bike to pose

  const float dt = runtime().time().deltaTime;
  RiderPose pose = poseForThisFrame(dt);
  if (h) {
    // Lean with the steering and the sideways shift; fore and aft with pedals and shift.
    const float lean = h->Horizontal * 8.0f + h->HorizontalMassShift * 18.0f;
    if (leanFrame) {
      // About the hips on the seat, not the feet.
      const Quat tilt = math::angleAxis(-lean, Vec3(0, 0, 1));
      // This offset keeps the hip point fixed: tilt * hip + (hip - tilt * hip) = hip. The frame
      // must be placed before the pins below, which convert grip and pedal positions into it.
      VisualPart::place(*leanFrame, pose.hip - tilt * pose.hip, tilt);
    }
    // Only forward pedalling counts. With pedal and shift both at 1, the hips move 0.15 forward
    // and the torso bends 19 degrees more.
    const float pedal = std::max(h->Vertical, 0.0f);
    pose.hip.z += h->VerticalMassShift * 0.12f + pedal * 0.03f;
    pose.torsoPitch += h->VerticalMassShift * 14.0f + pedal * 5.0f;
  }
  handPin_ = math::moveTowards(handPin_, useIk ? 1.0f : 0.0f, kPinBlendRate * dt);
  footPin_ = math::moveTowards(footPin_, useIk && useFootOnly ? 1.0f : 0.0f, kPinBlendRate * dt);
  const Transform& frame = limbFrame();
  // A missing target leaves the limb where the pose put it.
  auto pin = [&](Vec3& limb, Transform* target, float w) {
    if (target && w > 0.0f) limb = mixed(limb, frame.inverseTransformPoint(target->position()), w);
  };
  pin(pose.handL, gripLeft, handPin_);
  pin(pose.handR, gripRight, handPin_);
  pin(pose.footL, pedalLeft, footPin_);
  pin(pose.footR, pedalRight, footPin_);
  limbs.apply(pose);
}

RiderPose RiderRig::poseForThisFrame(float dt) {
  Animator* a = animator();
  if (a) {
    // The loop does not stop at a match, so of several triggers set together the last in the table
    // plays.
    for (const StuntName& s : kStunts)
      if (a->consumeTrigger(s.trigger)) {
        clip_ = s.trigger;
        clipTime_ = 0.0f;
        a->Play(clip_);
      }
  }
  const bool upper = a && a->GetBool("upper");
  const bool side = a && a->GetBool("sideBike");
  upperWeight_ = math::moveTowards(upperWeight_, upper ? 1.0f : 0.0f, kPoseBlendRate * dt);
  sideWeight_ = math::moveTowards(sideWeight_, side ? 1.0f : 0.0f, kPoseBlendRate * dt);
  // Riding on the back wheel alone, the rider leans back over it for as long as it lasts.
  const bool manual = model_ && model_->rear.grounded && !model_->front.grounded;
  manualWeight_ = math::moveTowards(manualWeight_, manual ? 1.0f : 0.0f, kPoseBlendRate * dt);
  // Each blend works on the result so far, so a later pose at full weight hides the earlier ones.
  RiderPose pose = RiderPose::riding()
                       .blended(RiderPose::standingUp(), upperWeight_)
                       .blended(RiderPose::sideSaddle(), sideWeight_)
                       .blended(RiderPose::leaningBack(), manualWeight_);
  if (!clip_.empty()) {
    clipTime_ += dt;
    float weight = 0.0f, length = 0.0f;
    const RiderPose stunt = RiderPose::clip(clip_, clipTime_, weight, length);
    pose = pose.blended(stunt, weight);
    // The clip's own length, set by the call above, ends it.
    if (clipTime_ >= length) {
      clip_.clear();
      if (a) a->Play(kRidingState);
    }
  }
  return pose;
}

void RiderRig::spawnRagdoll() {
  Runtime& rt = runtime();
  const Transform& from = body ? *body : transform();
  GameObject& rag = rt.CreateObject(gameObject().name() + " ragdoll");
  rag.setLayer(Layers::IgnoreRaycast);  // out of the way of wheel rays and lines of sight
  // The rider's origin is on the ground, while the limp pose is centred on the body, hence the
  // lift.
  rag.transform().setPositionAndRotation(from.position() + from.up() * 1.0f, from.rotation());
  auto& shape = rag.AddComponent<CapsuleCollider>();
  shape.radius = 0.22f;
  shape.height = 1.75f;
  auto& rb = rag.AddComponent<Rigidbody>();
  rb.mass = 70.0f;
  rb.drag = 0.1f;
  rb.angularDrag = 0.8f;
  // Limp: the rider's own body with arms and legs flung out.
  RiderLimbs limp;
  // `limp` may go out of scope: the limb objects belong to the ragdoll, and they are posed just
  // once.
  RiderBody::build(rt, rag.transform(), look, limp);
  limp.apply(RiderBody::limp());
  if (model_ && model_->body()) {
    Rigidbody& bike = *model_->body();
    // The ragdoll starts on top of the bike, and contact between them would shove both apart.
    rb.ignoreCollisionWith(bike);
    rb.setVelocity(bike.velocity() + Vec3(0, 1.5f, 0));
    rb.setAngularVelocity(bike.angularVelocity() * 0.5f);
  }
  ragdoll_ = &rag;
  if (body) body->gameObject().SetActive(false);
}

void RiderRig::removeRagdoll() {
  if (GameObject* rag = ragdoll_.get()) runtime().Destroy(*rag);
  ragdoll_ = ObjectRef();
  if (body) body->gameObject().SetActive(true);
}

// The ragdoll is an object of its own, not a child of the rider, so it has to be destroyed
// explicitly.
void RiderRig::OnDestroy() {
  if (GameObject* rag = ragdoll_.get()) runtime().Destroy(*rag);
  ragdoll_ = ObjectRef();
}

}  // namespace crank
