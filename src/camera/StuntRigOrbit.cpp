#include "camera/StuntRigOrbit.h"

#include <algorithm>
#include <cmath>

#include "camera/StuntCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

namespace {

const Vec3 kUp{0.0f, 1.0f, 0.0f};

float yawOf(const Vec3& v) { return std::atan2(v.x, v.z) * math::kRad2Deg; }

}  // namespace

void StuntRigOrbit::OnEnable() {
  from_ = ObjectRef();
  lens_ = ObjectRef();
  elapsed_ = 0.0f;
  planned_ = length;
  startYaw_ = yawOf(transform().forward());
  swung_ = 0.0f;
  ended_ = false;
}

void StuntRigOrbit::begin(float seconds, const Transform& bike, const Transform& from) {
  elapsed_ = 0.0f;
  planned_ = std::max(seconds, 0.0f);
  swung_ = 0.0f;
  ended_ = false;
  // The rig stands on the bike, turned the way the main camera looks; its camera takes the
  // main camera's place in that frame, so the switch shows the same picture.
  startYaw_ = yawOf(from.forward());
  transform().setPositionAndRotation(bike.position(), math::angleAxis(startYaw_, kUp));
  from_ = from.gameObject();
  lens_ = ObjectRef();
  for (Transform* child : transform().children())
    if (child->gameObject().GetComponent<Camera>()) {
      child->setPositionAndRotation(from.position(), from.rotation());
      lens_ = child->gameObject();
      startLocalPosition_ = child->localPosition();
      startLocalRotation_ = child->localRotation();
      break;
    }
}

// Over the orbit's second half the rig's camera slides from the picture it started with to
// the one the main camera has now, so the hand-back shows no jump.
void StuntRigOrbit::meetMainCamera(float u) {
  GameObject* lens = lens_.get();
  GameObject* main = from_.get();
  if (!lens || !main) return;
  const float w = std::clamp((u - 0.5f) * 2.0f, 0.0f, 1.0f);
  const float blend = w * w * (3.0f - 2.0f * w);
  const Quat unswung = glm::inverse(math::angleAxis(startYaw_, kUp));
  const Vec3 wantPosition = unswung * (main->transform().position() - transform().position());
  const Quat wantRotation = unswung * main->transform().rotation();
  lens->transform().setLocalPosition(glm::mix(startLocalPosition_, wantPosition, blend));
  lens->transform().setLocalRotation(glm::slerp(startLocalRotation_, wantRotation, blend));
}

void StuntRigOrbit::Update() {
  auto* anim = gameObject().GetComponent<Animator>();
  if (!anim || ended_) return;
  const float sign = anim->currentState == "RotateLeft" ? 1.0f : anim->currentState == "RotateRight" ? -1.0f : 0.0f;
  if (sign == 0.0f) return;
  // Game time: slow motion slows the orbit, and the touchdown it must beat is in game time.
  elapsed_ += Time::deltaTime();
  const float u = planned_ > 0.0f ? std::min(elapsed_ / planned_, 1.0f) : 1.0f;
  // Out and back with no jolt at either end: the swing's speed is zero where it starts and stops.
  const float s = std::sin(math::kPi * u);
  swung_ = sign * std::min(peakDegrees, degreesPerSecond * planned_) * s * s;
  transform().setRotation(math::angleAxis(startYaw_ + swung_, kUp));
  meetMainCamera(u);
  if (u < 1.0f) return;
  ended_ = true;
  if (auto* stunt = gameObject().GetComponent<StuntCamera>()) stunt->ResetStunt();
}

}  // namespace crank
