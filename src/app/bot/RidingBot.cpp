#include "app/bot/RidingBot.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/touch/KeyNames.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"
#include "riding/bikeCollisionCheck.h"

namespace crank {

namespace {

constexpr float kTeleport = 5.0f;         // metres in one frame: the bike was put somewhere
constexpr float kStill = 1.5f / 3.6f;     // m/s below which a pedalling bike counts as stuck
constexpr float kBackOutTime = 1.2f;      // seconds of backing up out of a dead end
constexpr int kBackOutsBeforeRestart = 3;
constexpr float kTurnInPlace = 70.0f;     // heading error, degrees, that asks for walking pace
constexpr float kWalkingPace = 3.0f;      // m/s
constexpr int kRetapFrames = 4;           // frames a restart tap is given to take effect

Vec3 flatForward(const Transform& t) {
  Vec3 f = t.rotation() * Vec3(0, 0, 1);
  f.y = 0.0f;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : Vec3(0, 0, 1);
}

}  // namespace

const char* RidingBot::activityName(Activity a) {
  switch (a) {
    case Activity::Waiting: return "waiting";
    case Activity::Riding: return "riding";
    case Activity::Flying: return "flying";
    case Activity::Restarting: return "restarting";
    case Activity::BackingUp: return "backing up";
    case Activity::Done: return "done";
  }
  return "?";
}

void RidingBot::Start() { path_ = RoutePath(route, lateralAccel); }

GameObject* RidingBot::findBike() {
  if (GameObject* b = bike.get()) return b;
  if (auto* m = runtime().FindObjectOfType<GamePlayManager>())
    if (GameObject* b = m->PlayerBike()) {
      bike = b;
      return b;
    }
  auto* model = runtime().FindObjectOfType<BicycleModel>();
  return model ? &model->gameObject() : nullptr;
}

// The touch controls are usable from the countdown's GO until the finish hides them; a scene
// without them (a test track) is always usable.
bool RidingBot::controlsUsable(GameObject& bikeObj) const {
  auto* track = bikeObj.GetComponent<bikeCollisionCheck>();
  GameObject* canvas = track ? track->controlsCanvas.get() : nullptr;
  auto* group = canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return true;
  return group->interactable && group->alpha > 0.01f && canvas->activeInHierarchy();
}

void RidingBot::tapTutorialTips() {
  auto* tutorial = runtime().FindObjectOfType<GameTutorial>();
  if (!tutorial || !tutorial->messageUp()) return;
  const int k = tutorial->nextToDismiss();
  if (k < 1 || k > static_cast<int>(tutorial->Instruction.size())) return;
  GameObject* msg = tutorial->Instruction[static_cast<size_t>(k - 1)].get();
  Transform* ok = msg ? msg->transform().find("OkButton") : nullptr;
  if (auto* button = ok ? ok->gameObject().GetComponent<Button>() : nullptr) button->press();
}

void RidingBot::Update() {
  const float dt = Time::deltaTime();
  tapTutorialTips();
  GameObject* b = findBike();
  auto* model = b ? b->GetComponent<BicycleModel>() : nullptr;
  if (!model) {
    write({});
    return;
  }
  // The countdown's GO hands over the controls. A finish point hides the on-screen ones, but a
  // level with gates left is still ridden (with the keys), so only the first GO counts.
  if (!started_ && !controlsUsable(*b)) {
    write({});
    return;
  }
  started_ = true;
  const Vec3 pos = b->transform().position();
  const bool moved = havePos_ && glm::distance(pos, lastPos_) > kTeleport;
  path_.track(pos, moved || !havePos_);
  if (moved) stillFor_ = backingFor_ = 0.0f;
  lastPos_ = pos;
  havePos_ = true;

  // Every gate reached (in a level), or the end of the line: brake to a stop.
  const bool inLevel = runtime().FindWithTag("GameController") != nullptr;
  const bool endOfLine = !path_.empty() && path_.progress() >= path_.length() - 0.5f;
  if ((inLevel && GameManager::Instance().Objectives <= 0) || endOfLine) activity_ = Activity::Done;
  if (auto* track = b->GetComponent<bikeCollisionCheck>()) {
    if (track->respawnPos != respawn_) sinceRespawn_ = 0.0f;
    respawn_ = track->respawnPos;
  }
  if (activity_ != Activity::Done) {
    sinceRespawn_ += dt;
    longestGap_ = std::max(longestGap_, sinceRespawn_);
  }
  if (activity_ == Activity::Done) {
    write({model->bikeSpeed > 1.0f ? -1.0f : 0.0f, 0.0f, false});  // held at a standstill it would back up
    return;
  }
  if (model->crashed || restartBase_ >= 0) {
    write(restart(*model, dt));
    return;
  }
  crashedFor_ = 0.0f;
  write(ride(*b, *model, dt));
}

// Lying down: wait a moment, then tap R. The input bridge copies the key into the record on
// its next frame and the bike restarts on the physics step after that; a frame without one
// loses the tap, so the bot taps again until the bike has been put back once. (Holding R
// would restart it on every step, a metre higher each time.)
RidingBot::Controls RidingBot::restart(BicycleModel& model, float dt) {
  activity_ = Activity::Restarting;
  Controls c;
  if (restartBase_ >= 0) {
    if (model.restartCount() != restartBase_) {
      restartBase_ = -1;
      crashedFor_ = stillFor_ = 0.0f;
      return c;
    }
    if (++sinceTap_ >= kRetapFrames) {
      sinceTap_ = 0;
      c.restart = true;
    }
    return c;
  }
  crashedFor_ += dt;
  if (crashedFor_ >= crashWait) c = pressRestart(model);
  return c;
}

RidingBot::Controls RidingBot::pressRestart(BicycleModel& model) {
  restartBase_ = model.restartCount();
  sinceTap_ = 0;
  ++restartsPressed_;
  Controls c;
  c.restart = true;
  return c;
}

Vec3 RidingBot::steerTarget(const Vec3& pos, const Vec3& fwd, float speed) const {
  if (!path_.empty()) {
    const float lookAhead = std::clamp(3.0f + 0.45f * speed, 3.0f, 12.0f);
    return path_.pointAt(path_.progress() + lookAhead);
  }
  if (GameObject* gate = runtime().FindWithTag("FinishPoint")) return gate->transform().position();
  return pos + fwd * 10.0f;
}

// Signed angle from the bike's heading to the target, in the plane of the ground under the
// wheels (the level ground, or a wall); right is positive.
float RidingBot::headingError(const Vec3& pos, const Vec3& fwd, const Vec3& up, const Vec3& target) const {
  auto along = [&up](const Vec3& v) { return v - up * glm::dot(v, up); };
  const Vec3 d = along(target - pos), f = along(fwd);
  if (glm::length(d) < 1e-3f || glm::length(f) < 1e-3f) return 0.0f;
  const Vec3 dn = glm::normalize(d), fn = glm::normalize(f);
  const float s = glm::dot(glm::cross(fn, dn), up);
  const float c = glm::dot(fn, dn);
  return std::atan2(s, c) * math::kRad2Deg;
}

RidingBot::Controls RidingBot::ride(GameObject& bikeObj, BicycleModel& model, float dt) {
  Controls c;
  const Vec3 pos = bikeObj.transform().position();
  const Vec3 fwd = flatForward(bikeObj.transform());
  const float v = model.bikeSpeed / 3.6f;
  const Vec3 up = model.isGrounded() ? model.surfaceNormal() : Vec3(0, 1, 0);
  const Vec3 heading = model.isGrounded() ? bikeObj.transform().rotation() * Vec3(0, 0, 1) : fwd;

  if (backingFor_ > 0.0f) {
    activity_ = Activity::BackingUp;
    backingFor_ -= dt;
    c.vertical = -1.0f;
    c.horizontal = backSteer_;
    return c;
  }

  const Vec3 target = steerTarget(pos, fwd, v);
  const float err = headingError(pos, heading, up, target);
  const bool airborne = !model.isGrounded();
  activity_ = airborne ? Activity::Flying : Activity::Riding;
  c.horizontal = airborne ? 0.0f : std::clamp(err / fullSteerAngle, -1.0f, 1.0f);

  float limit = path_.speedLimit(v * v / (2.0f * brakeDecel) + 10.0f, brakeDecel);
  if (std::fabs(err) > kTurnInPlace) limit = std::min(limit, kWalkingPace);
  if (v < limit - 0.5f)
    c.vertical = 1.0f;
  else if (v > limit + 0.5f)
    c.vertical = -std::clamp(0.4f + (v - limit) / 2.0f, 0.4f, 1.0f);
  else
    c.vertical = 0.2f;
  if (airborne) c.vertical = std::max(c.vertical, 0.0f);

  // Pedalling without getting anywhere: a wall, a kerb, a prop. Back out, turned the other
  // way, and after a few tries ask for a restart.
  if (c.vertical > 0.0f && v < kStill && !airborne)
    stillFor_ += dt;
  else
    stillFor_ = 0.0f;
  if (stillFor_ > stuckTime) {
    stillFor_ = 0.0f;
    if (++backOuts_ >= kBackOutsBeforeRestart) {
      backOuts_ = 0;
      return pressRestart(model);
    }
    backingFor_ = kBackOutTime;
    backSteer_ = err > 0.0f ? -1.0f : 1.0f;
  }
  return c;
}

void RidingBot::write(const Controls& c) {
  InputState& in = Input::of(runtime());
  in.setAxis(keys::kVertical, c.vertical);
  in.setAxis(keys::kHorizontal, c.horizontal);
  in.setKey("R", c.restart);
}

}  // namespace crank
