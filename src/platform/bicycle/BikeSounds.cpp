/*
 * Turns the bike's physics state into sound once per frame. Landing and crash are changes of
 * state, found by comparing this frame with flags kept from the last, and go out as one-shots;
 * rolling, wind and freewheeling go to RideAudio as a freshly filled RideSound. The splash comes
 * from a trigger instead, outside the frame's update.
 */
#include "platform/bicycle/BikeSounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/RideAudio.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

namespace {
constexpr float kAirborneAfter = 0.15f;  // seconds off the ground before it counts as flying
constexpr float kKmh = 3.6f;

// Taken by value so it can be lowered in place; the unsigned char matters because std::tolower is
// undefined for negative values other than EOF.
bool containsWater(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("water") != std::string::npos;
}
}  // namespace

bool BikeSounds::isWater(const GameObject& zone) {
  if (containsWater(zone.name())) return true;
  const MeshRenderer* mesh = zone.GetComponent<MeshRenderer>();
  return mesh && containsWater(mesh->material);
}

void BikeSounds::Update() {
  if (!model_) model_ = gameObject().GetComponent<BicycleModel>();
  const Rigidbody* body = model_ ? model_->body() : nullptr;
  if (!body) return;
  const Vec3 v = body->velocity();
  const bool grounded = model_->isGrounded();
  const bool airborne = !grounded && model_->airTime() > kAirborneAfter;
  const bool live = source && source->isActiveAndEnabled() && !source->mute;

  // fallSpeed_ still holds the last airborne frame's value, as contact may already have changed
  // the velocity. At 4.5 m/s the thump plays at 0.5; just over 1.5 m/s would give 0.17 and is
  // raised to 0.2.
  if (wasAirborne_ && grounded && live && fallSpeed_ > softestThumpSpeed)
    source->PlayOneShot({"bike_land", 0.45f}, std::clamp(fallSpeed_ / fullThumpSpeed, 0.2f, 1.0f));
  if (airborne) fallSpeed_ = std::max(0.0f, -v.y);
  wasAirborne_ = airborne;
  if (model_->crashed && !wasCrashed_ && live) source->PlayOneShot({"bike_crash", 1.2f});
  // Kept up to date even when muted, so unmuting later does not play an old crash.
  wasCrashed_ = model_->crashed;

  if (!live || Time::timeScale() <= 0.0f || AudioListener::pause()) {
    RideAudio::clear();
    return;
  }
  const controlHub* hub = model_->hub();
  const float wheel = std::fabs(model_->bikeSpeed) / kKmh;
  RideSound s;
  s.wheelSpeed = wheel;
  s.rollSpeed = grounded ? wheel : 0.0f;
  s.airSpeed = glm::length(v);
  s.airborne = airborne;
  // Coasting means faster than 0.5 m/s (1.8 km/h) with no forward pedalling; a missing hub counts
  // as not pedalling.
  s.freewheeling = wheel > 0.5f && !(hub && hub->Vertical > 0.0f) && !model_->crashed;
  RideAudio::set(s);
}

void BikeSounds::OnDisable() { RideAudio::clear(); }
void BikeSounds::OnDestroy() { RideAudio::clear(); }

void BikeSounds::OnTriggerEnter(GameObject& other) {
  if (other.tag() == "GameFail" && isWater(other) && source && !source->mute) source->PlayOneShot({"water_splash", 1.4f});
}

}  // namespace crank
