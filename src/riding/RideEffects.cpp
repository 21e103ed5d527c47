/*
 * Watches the bike's motion and its triggers and asks the renderer for matching effects. Update()
 * compares ground contact with the previous frame: in the air it records the fall, and at
 * touch-down it spends that record on dust and shake. Braking skids run on a small clock of their
 * own. Triggers are told apart by tag, and a fail zone is searched for water to choose between
 * splash and dust.
 */
#include "riding/RideEffects.h"

#include <algorithm>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEffects.h"

namespace crank {

void RideEffects::Start() { bike_ = gameObject().GetComponent<BicycleModel>(); }

Vec3 RideEffects::wheelContact() const {
  if (bike_ && bike_->rear.grounded) return bike_->rear.contact;
  if (bike_ && bike_->front.grounded) return bike_->front.contact;
  return transform().position();
}

void RideEffects::Update() {
  if (!bike_ || !bike_->body()) return;
  const Vec3 v = bike_->body()->velocity();
  const bool grounded = bike_->isGrounded();
  RenderEffects& fx = RenderEffects::of(runtime());
  if (!grounded) {
    // The peak is kept because the landing itself may already have slowed the bike when contact is
    // seen; while it climbs, -v.y is negative and changes nothing.
    fallSpeed_ = std::max(fallSpeed_, -v.y);
  } else if (!wasGrounded_) {
    // Touch-down: the speed it came down with decides how much it shows.
    if (fallSpeed_ > landingSpeedForDust) fx.dust(wheelContact(), fallSpeed_ / 4.0f);
    // With the default limits, a fall of 7 m/s gives dust of 7 / 4 = 1.75 and a shake of 2 / 4 +
    // 0.3 = 0.8; one of 3 m/s gives dust only.
    if (fallSpeed_ > landingSpeedForShake) fx.shake((fallSpeed_ - landingSpeedForShake) / 4.0f + 0.3f);
    fallSpeed_ = 0.0f;
  }
  wasGrounded_ = grounded;

  const controlHub* hub = bike_->hub();
  const bool braking = hub && hub->Vertical < -0.5f;
  if (grounded && braking && bike_->bikeSpeed > skidSpeed && !bike_->crashed) {
    // The clock rests at 0 between skids, so the first puff comes at once and later ones at least
    // 0.08 s apart.
    skidClock_ -= Time::deltaTime();
    if (skidClock_ <= 0.0f) {
      fx.dust(bike_->rear.grounded ? bike_->rear.contact : wheelContact(), 0.15f);
      skidClock_ = 0.08f;
    }
  } else {
    skidClock_ = 0.0f;
  }
}

bool RideEffects::overWater(const Vec3& at, float& surfaceY) const {
  for (const MeshRenderer* r : runtime().FindObjectsOfType<MeshRenderer>()) {
    if (r->material != "water" && r->material != "Water") continue;
    // Water surfaces are flat boxes or planes: test in their own frame.
    const Mat4 toLocal = glm::inverse(r->transform().localToWorldMatrix());
    // Height is not compared, so a bike above or already below the surface still counts as over
    // this water.
    const Vec3 p = Vec3(toLocal * glm::vec4(at, 1.0f)) - r->offset;
    const Vec3 half = 0.5f * glm::abs(r->size);
    if (std::abs(p.x) <= half.x && std::abs(p.z) <= half.z) {
      // The middle of the box's top face is taken back to world space, which gives the splash its
      // height.
      surfaceY = Vec3(r->transform().localToWorldMatrix() * glm::vec4(r->offset + Vec3(0, half.y, 0), 1.0f)).y;
      return true;
    }
  }
  return false;
}

void RideEffects::OnTriggerEnter(GameObject& other) {
  RenderEffects& fx = RenderEffects::of(runtime());
  const std::string& tag = other.tag();
  if (tag == "CheckPoint") {
    fx.flash(Color{0.55f, 1.0f, 0.6f, 0.45f});
  } else if (tag == "FinishPoint") {
    fx.flash(Color{1.0f, 0.85f, 0.35f, 0.5f}, 0.5f);
  } else if (tag == "GameFail") {
    const Vec3 at = transform().position();
    float surface = at.y;
    if (overWater(at, surface))
      fx.splash({at.x, surface, at.z}, 1.5f);
    else
      fx.dust(at, 1.5f);
  }
}

}  // namespace crank
