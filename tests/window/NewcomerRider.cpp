#include "NewcomerRider.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"
#include "riding/bikeCollisionCheck.h"

namespace crank::test {

namespace {

constexpr const char* kRidingKeys[] = {"UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
constexpr float kSteerOn = 4.0f;     // degrees off the road ahead before a steering key goes down
constexpr float kSteerOff = 1.5f;    // and back under this before it comes up
constexpr float kBrakeMargin = 1.5f; // m/s over what the bend takes before the brake goes on
constexpr float kLieBeforeR = 0.6f;  // seconds on the ground before R (reaction included)
constexpr float kReadTip = 0.8f;     // seconds a tip is read before Enter
constexpr float kTapLength = 0.15f;  // seconds R or Enter stays down
constexpr float kStuckTime = 3.0f;   // seconds pedalling without moving before R
constexpr float kRampPitch = 0.14f;  // sine of the climb that reads as a kicker

std::vector<RoutePoint> withoutCaps(std::vector<RoutePoint> line) {
  for (RoutePoint& p : line) p.speed.reset();
  return line;
}

float headingDeg(const Vec3& from, const Vec3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * math::kRad2Deg;
}

float clockLeft(Runtime& rt) {
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  return gc ? gc->LevelTime : 0.0f;
}

float wrapDeg(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

}  // namespace

NewcomerRider::NewcomerRider(const std::vector<RoutePoint>& line, unsigned seed)
    : path_(withoutCaps(line), 3.5f), random_(seed) {
  for (const char* k : kRidingKeys) held_[k] = false;
  held_["R"] = held_["Return"] = false;
}

bool NewcomerRider::held(const std::string& key) const {
  const auto it = held_.find(key);
  return it != held_.end() && it->second;
}

float NewcomerRider::bendWithin(float metres) const {
  if (path_.empty()) return 0.0f;
  const float p = path_.progress();
  const float a = headingDeg(path_.pointAt(p), path_.pointAt(p + 2.0f));
  float most = 0.0f;
  for (float d = 2.0f; d <= metres; d += 2.0f)
    most = std::max(most, std::fabs(wrapDeg(headingDeg(path_.pointAt(p + d), path_.pointAt(p + d + 2.0f)) - a)));
  return most;
}

// What the player wants held, from what the screen shows now.
std::map<std::string, bool> NewcomerRider::decide(Runtime& rt, float dt) {
  std::map<std::string, bool> want;
  for (const char* k : kRidingKeys) want[k] = false;
  auto* manager = rt.FindObjectOfType<GamePlayManager>();
  GameObject* bike = manager ? manager->PlayerBike() : nullptr;
  auto* model = bike ? bike->GetComponent<BicycleModel>() : nullptr;
  if (!model) return want;

  const Transform& t = bike->transform();
  const Vec3 pos = t.position();
  const Vec3 fwd3 = t.rotation() * Vec3(0, 0, 1);
  // The ride's log: falls, splashes, checkpoints.
  GameManager& gm = GameManager::Instance();
  auto* track = bike->GetComponent<bikeCollisionCheck>();
  if (track && (track->respawnPos.x != respawnX_ || track->respawnPos.z != respawnZ_)) {
    if (time_ > 0.5f) ++respawnMoves_;
    respawnX_ = track->respawnPos.x;
    respawnZ_ = track->respawnPos.z;
  }
  auto fall = [&](const char* cause) {
    if (gm.attemptEnded()) return;  // what happens behind the failed panel is no fall
    falls_.push_back({clockLeft(rt), path_.progress(), respawnMoves_, cause});
  };
  if (model->crashed && !wasCrashed_)
    fall(airborne_ || (lastFlight_ > 0.3f && sinceLanding_ < 1.5f) ? "crash after a jump" : "crash");
  if (gm.ReviveCount > revives_ && !model->crashed && !wasCrashed_) fall("water or fail zone");
  revives_ = gm.ReviveCount;
  wasCrashed_ = model->crashed;

  // Where the bike is now (after the log, which tells where it was when it came off).
  const bool moved = havePos_ && std::hypot(pos.x - lastX_, pos.z - lastZ_) > 5.0f;
  path_.track(pos, moved || !havePos_);
  havePos_ = true;
  lastX_ = pos.x;
  lastZ_ = pos.z;


  const bool air = !model->isGrounded() && !model->crashed;
  if (air) {
    airFor_ = airborne_ ? airFor_ + dt : dt;
  } else if (airborne_) {
    lastFlight_ = airFor_;
    sinceLanding_ = 0.0f;
  } else {
    sinceLanding_ += dt;
  }
  airborne_ = air;
  onRamp_ = !air && fwd3.y > kRampPitch;
  bendAhead_ = bendWithin(20.0f);
  speed_ = model->bikeSpeed;

  const float v = model->bikeSpeed / 3.6f;
  if (model->crashed) {
    crashedFor_ += dt;
    return want;
  }
  crashedFor_ = 0.0f;

  // Pedal, unless a bend within sight is too sharp for this speed.
  const float horizon = std::min(lookAhead, v * v / (2.0f * brakeDecel) + 10.0f);
  const float limit = path_.speedLimit(horizon, brakeDecel);
  want["UpArrow"] = v < limit;
  want["DownArrow"] = !air && v > limit + kBrakeMargin;

  // Steer at the road a few metres ahead; in the air, hands off.
  if (!air && !path_.empty()) {
    const Vec3 target = path_.pointAt(path_.progress() + std::clamp(3.0f + 0.45f * v, 4.0f, 12.0f));
    const float err = wrapDeg(headingDeg(pos, target) - std::atan2(fwd3.x, fwd3.z) * math::kRad2Deg);
    steer_["RightArrow"] = steer_["RightArrow"] ? err > kSteerOff : err > kSteerOn;
    steer_["LeftArrow"] = steer_["LeftArrow"] ? err < -kSteerOff : err < -kSteerOn;
    want["RightArrow"] = steer_["RightArrow"];
    want["LeftArrow"] = steer_["LeftArrow"];
  } else {
    steer_["RightArrow"] = steer_["LeftArrow"] = false;
  }

  // Stuck: only after the countdown's GO, which hands over the controls.
  if (!rolled_ && track) {
    GameObject* canvas = track->controlsCanvas.get();
    auto* group = canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
    rolled_ = !group || (group->interactable && group->alpha > 0.01f && canvas->activeInHierarchy());
  }
  if (rolled_ && want["UpArrow"] && v < 0.5f && !air)
    stillFor_ += dt;
  else
    stillFor_ = 0.0f;
  return want;
}

std::vector<NewcomerRider::KeyChange> NewcomerRider::update(Runtime& rt, float dt) {
  time_ += dt;
  std::vector<KeyChange> out;
  std::uniform_real_distribution<float> spread(0.8f, 1.2f);
  auto wish = decide(rt, dt);
  // A new wish waits its reaction; the same wish again keeps the time of the first.
  if (wishes_.empty() || wishes_.back().keys != wish) wishes_.push_back({time_ + reaction * spread(random_), wish});

  auto change = [&](const std::string& key, bool down) {
    if (held(key) == down) return;
    held_[key] = down;
    changedAt_[key] = time_;
    out.push_back({key, down});
  };

  // Riding keys follow the wishes a reaction late, and never flicker faster than a finger.
  // Wishes are acted on in order; a later one may come first when the earlier was slow.
  while (wishes_.size() > 1 && wishes_[1].at <= time_) wishes_.pop_front();
  if (!wishes_.empty() && wishes_.front().at <= time_)
    for (const auto& [key, down] : wishes_.front().keys)
      if (held(key) != down && time_ - changedAt_[key] >= shortestPress) change(key, down);

  // R after lying down a moment, or after getting nowhere; let go a moment later.
  if (restartDown_ >= 0.0f) {
    if (time_ - restartDown_ >= kTapLength) {
      change("R", false);
      restartDown_ = -1.0f;
    }
  } else if (crashedFor_ >= kLieBeforeR || stillFor_ >= kStuckTime) {
    if (stillFor_ >= kStuckTime) falls_.push_back({clockLeft(rt), path_.progress(), respawnMoves_, "stuck"});
    change("R", true);
    restartDown_ = time_;
    crashedFor_ = stillFor_ = 0.0f;
  }

  // Enter once a tip has been read.
  auto* tutorial = rt.FindObjectOfType<GameTutorial>();
  const bool tip = tutorial && tutorial->messageUp();
  tipFor_ = tip ? tipFor_ + dt : 0.0f;
  if (enterDown_ >= 0.0f) {
    if (time_ - enterDown_ >= kTapLength) {
      change("Return", false);
      enterDown_ = -1.0f;
      tipFor_ = 0.0f;
    }
  } else if (tipFor_ >= kReadTip) {
    change("Return", true);
    enterDown_ = time_;
  }
  return out;
}

}  // namespace crank::test
