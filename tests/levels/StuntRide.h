#pragma once
// A ride on a shipped level of the real gameplay scene, headless, with the player's keys: it
// waits for GO, pedals flat out at a ramp, presses a stunt key at a chosen distance from the
// lip and watches the bike's rotation and landing. Shared by the stunt and recovery tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "platform/bicycle/AirControl.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/touch/KeyNames.h"
#include "riding/GamePlayManager.h"
#include "riding/pedalControls.h"

namespace crank::test {

inline std::filesystem::path sourceDir() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

// A shipped ramp: which level, where the run-up starts (none: the level's own start) and where
// along +Z the ramp's top edge lies (none: at the level's first ramp-exit volume).
struct ShippedRamp {
  const char* name;
  int mode, level;
  std::optional<Vec3> runUpFrom;
  std::optional<float> lipZ;
};

inline const ShippedRamp kMegaRamp1Kicker{"MegaRamp1Kicker", 2, 1, std::nullopt, std::nullopt};
inline const ShippedRamp kFreeStuntsBigKicker{"FreeStuntsBigKicker", 3, 1, Vec3(30.0f, 0.3f, 38.0f), 87.0f};
inline const ShippedRamp kFreeStuntsBlueRamp{"FreeStuntsBlueRamp", 3, 1, Vec3(-30.0f, 0.3f, 8.0f), 45.0f};
inline const ShippedRamp kCareer1Kicker{"Career1Kicker", 1, 1, std::nullopt, std::nullopt};

inline void PrintTo(const ShippedRamp& r, std::ostream* os) { *os << r.name; }

struct RideResult {
  float pitch = 0.0f;      // degrees turned nose-up (back over the rear wheel) since the press
  float yaw = 0.0f;        // degrees turned to the left about the bike's up since the press
  float airTime = 0.0f;    // seconds of the longest flight after the press
  bool flew = false;       // left the ground after the press
  bool landed = false;     // back on both wheels, upright, not crashed, riding on
  bool crashed = false;
  float pitchAtCrash = 0.0f;
  float uprightAtEnd = 0.0f;  // the bike's up axis against the world's
  BicycleModel::Landing landing = BicycleModel::Landing::None;  // as the bike judged the first one
  float pitchAtLetGo = 0.0f;  // degrees turned nose-up when the key was let go
  // The bike's nose against the horizon, degrees up: at the press (on the ramp's face) and at
  // the first touchdown (on the landing's slope).
  float noseUpAtPress = 0.0f, noseUpAtTouchdown = 0.0f;
  // Degrees off the landing line where the spin came to a stop in the air after the key was
  // let go (past the line positive); NaN when it never stopped before touchdown.
  float stopOffLine = std::numeric_limits<float>::quiet_NaN();
};

class StuntRide {
 public:
  explicit StuntRide(const ShippedRamp& ramp) : ramp_(ramp) {
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("crankset-stunts-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    app::ProgramOptions o;
    o.mode = ramp.mode;
    o.level = ramp.level;
    o.headless = true;
    o.dataDir = dataDir_.string();
    o.assetsDir = (sourceDir() / "assets").string();
    o.scene = "GamePlay";
    session_ = std::make_unique<app::GameSession>(o, [](Runtime&) { GameManager::Instance().CurrentPlayer = 0; });
    rt().step(kFrame);
    auto* manager = rt().FindObjectOfType<GamePlayManager>();
    bike = manager ? manager->PlayerBike() : nullptr;
    model = bike ? bike->GetComponent<BicycleModel>() : nullptr;
    GameObject* crank = rt().Find("bicycle_pedals");
    pedals = crank ? crank->GetComponent<pedalControls>() : nullptr;
  }
  ~StuntRide() {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  StuntRide(const StuntRide&) = delete;
  StuntRide& operator=(const StuntRide&) = delete;

  static constexpr float kFrame = 1.0f / 60.0f;

  Runtime& rt() { return session_->runtime(); }
  InputState& input() { return Input::of(rt()); }
  bool ready() const { return bike && model && pedals; }
  Rigidbody& body() { return *model->body(); }
  Vec3 position() { return bike->transform().position(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
  // Frames of real time (the frame delta) until `done`, at most `limit` seconds.
  template <class F>
  bool until(F done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  // OK on every tip before the ride (the countdown waits for them), as a player would.
  void readTips() {
    frames(1);
    for (auto* t = rt().FindObjectOfType<GameTutorial>(); t && t->waitingForOk();) t->ShowInstruction(t->nextToDismiss());
  }
  // Past the tips and the countdown: 3, 2, 1, GO and its second on screen.
  void waitForGo() {
    readTips();
    seconds(4.4f);
  }

  // Where along +Z the ramp's top edge lies: given, or the near face of the ramp-exit volume
  // of the level's first stunt ramp (named in the level file, found in the scene as built).
  float lipZ() {
    if (ramp_.lipZ) return *ramp_.lipZ;
    const char* mode = ramp_.mode == 1 ? "career" : ramp_.mode == 2 ? "megaramp" : "freestunts";
    char file[64];
    std::snprintf(file, sizeof file, "%s_%02d.json", mode, ramp_.level);
    std::ifstream in(sourceDir() / "assets" / "levels" / file);
    const auto level = nlohmann::json::parse(in, nullptr, false);
    if (level.is_discarded() || !level.contains("stuntRamps") || level["stuntRamps"].empty()) return 1e9f;
    GameObject* ramp = rt().Find(level["stuntRamps"][0].value("name", ""));
    if (!ramp) return 1e9f;
    for (Transform* c : ramp->transform().children())
      if (c->gameObject().compareTag("triggerExit")) {
        const auto* box = c->gameObject().GetComponent<BoxCollider>();
        return c->position().z - (box ? box->size.z * 0.5f : 0.0f);
      }
    return 1e9f;
  }

  // To the ramp's run-up (or the level's start), then pedal flat out until `metresFromLip`
  // from the lip (negative: before it).
  bool rideTo(float metresFromLip) {
    waitForGo();
    if (ramp_.runUpFrom) placeAt(*ramp_.runUpFrom);
    input().setAxis(keys::kVertical, 1.0f);
    const float keyZ = lipZ() + metresFromLip;
    return until([&] { return position().z >= keyZ || model->crashed; }, 40.0f);
  }

  // Rides to the press point and taps the key; then keeps pedalling and watches the flight
  // and what follows it.
  RideResult rideAndPress(const std::string& key, float metresFromLip) {
    if (!rideTo(metresFromLip)) return {};
    input().tapKey(key);
    return watch();
  }

  // Rides to the press point and holds the key until `letGo` says (called every frame; never
  // let go if it never does), as a player turns a flip or a turn.
  RideResult rideHolding(const std::string& key, float metresFromLip, const std::function<bool()>& letGo,
                         float seconds = kWatchSeconds) {
    if (!rideTo(metresFromLip)) return {};
    input().setKey(key, true);
    bool held = true;
    return watch(seconds, [&](RideResult& r) {
      if (held && letGo()) {
        input().setKey(key, false);
        held = false;
        r.pitchAtLetGo = r.pitch;
        return true;
      }
      return false;
    });
  }

  // The bike's nose against the landing line below it (the ground's slope along the way it
  // flies), degrees about its right: positive when it has come round past the line (nose
  // high), negative when short of it (nose low, or still over on its back).
  float offLine() {
    RaycastHit hit;
    Vec3 n(0, 1, 0);
    if (Physics::Raycast(position(), Vec3(0, -1, 0), &hit, 60.0f, model->groundMask)) n = hit.normal;
    const Quat q = bike->transform().rotation();
    const Vec3 fwd = q * Vec3(0, 0, 1), right = q * Vec3(1, 0, 0);
    const Vec3 v = body().velocity();
    Vec3 flat(v.x, 0.0f, v.z);
    if (glm::length(flat) < 0.5f) flat = Vec3(fwd.x, 0.0f, fwd.z);
    flat = glm::normalize(flat);
    const Vec3 line = glm::normalize(flat - n * glm::dot(flat, n));
    const float a = std::atan2(glm::dot(glm::cross(fwd, line), right), glm::dot(fwd, line)) * math::kRad2Deg;
    return a > 135.0f ? a - 360.0f : a;  // on its back counts as short
  }

  // Where a flip let go now would stop against the landing line (as offLine), once it has come
  // over (before that, on its back: far short); and how far a half turn let go now would have
  // turned, degrees. Both count the spin's run-on once let go.
  float flipWouldStopAt() {
    if (pedals->flipTurned() < 200.0f) return -180.0f;
    const Vec3 right = bike->transform().rotation() * Vec3(1, 0, 0);
    const float rate = -glm::dot(body().angularVelocity(), right);
    return offLine() + (rate > 0.0f ? AirControl::runOn(rate) : 0.0f);
  }
  float turnWouldStopAt() {
    const Vec3 up = bike->transform().rotation() * Vec3(0, 1, 0);
    const float rate = glm::dot(body().angularVelocity(), up);
    return pedals->turnTurned() + (rate > 0.0f ? AirControl::runOn(rate) : 0.0f);
  }

  // Seconds of frames a ride is followed for after the press at the most: a mega kicker's
  // flight, stretched by the slow motion off the lip, takes about 5 s of them, and a landing
  // counts once the bike has ridden on for 1.5 s.
  static constexpr float kWatchSeconds = 10.0f;

  // Follows the bike after a press: rotation turned, flight, landing. `hook` runs before every
  // frame; once it says the key was let go, the spin's stop is looked for.
  RideResult watch(float seconds = kWatchSeconds, const std::function<bool(RideResult&)>& hook = {}) {
    RideResult r;
    bool letGo = false;
    const int landings = model->landingCount();
    Quat last = bike->transform().rotation();
    r.noseUpAtPress = noseUp();
    float flight = 0.0f, sinceLanding = -1.0f;
    const int restarts = model->restartCount();
    const int revives = GameManager::Instance().ReviveCount;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (hook && hook(r)) letGo = true;
      step();
      if (r.landing == BicycleModel::Landing::None && model->landingCount() != landings) {
        r.landing = model->lastLanding();
        r.noseUpAtTouchdown = noseUp();
      }
      if (letGo && !model->isGrounded() && r.landing == BicycleModel::Landing::None && std::isnan(r.stopOffLine)) {
        const Vec3 right = bike->transform().rotation() * Vec3(1, 0, 0);
        if (std::fabs(glm::dot(body().angularVelocity(), right)) < 0.5f) r.stopOffLine = offLine();
      }
      const Quat now = bike->transform().rotation();
      // The frame's turn in the bike's own axes: about +X is nose-down, about +Y to the left.
      Quat d = glm::inverse(last) * now;
      if (d.w < 0.0f) d = -d;
      const Vec3 v(d.x, d.y, d.z);
      const float size = glm::length(v);
      const Vec3 turn = size > 1e-7f ? v * (2.0f * std::atan2(size, d.w) / size) : Vec3(0.0f);
      r.pitch -= turn.x * math::kRad2Deg;
      r.yaw += turn.y * math::kRad2Deg;
      last = now;
      if (model->crashed && !r.crashed) r.pitchAtCrash = r.pitch;
      r.crashed = r.crashed || model->crashed;
      if (!model->isGrounded()) {
        flight += Time::deltaTime();
        if (flight > 0.15f) r.flew = true;
        r.airTime = std::max(r.airTime, flight);
        sinceLanding = -1.0f;
      } else {
        flight = 0.0f;
        if (r.flew && sinceLanding < 0.0f) sinceLanding = 0.0f;
      }
      if (sinceLanding >= 0.0f) {
        sinceLanding += Time::deltaTime();
        // Landed rolling backwards (a half turn): brake, as a rider would.
        const Vec3 fwd = bike->transform().rotation() * Vec3(0, 0, 1);
        if (glm::dot(body().velocity(), fwd) < -0.5f) input().setAxis(keys::kVertical, -1.0f);
      }
      if (std::getenv("STUNT_TRACE") && i % 3 == 0)
        std::printf("  t=%.2f z=%.1f y=%.2f pitch=%.0f yaw=%.0f grounded=%d%d crashed=%d v=%.1f ts=%.2f revives=%d height=%.2f lean=%.0f\n",
                    i * kFrame, position().z, position().y, r.pitch, r.yaw, model->front.grounded, model->rear.grounded,
                    model->crashed, model->bikeSpeed, Time::timeScale(), GameManager::Instance().ReviveCount,
                    heightAboveGround(), model->leanAngle());
      if (sinceLanding > 1.5f) break;
    }
    r.uprightAtEnd = (bike->transform().rotation() * Vec3(0, 1, 0)).y;
    r.landed = r.flew && sinceLanding > 1.5f && !r.crashed && model->restartCount() == restarts &&
               GameManager::Instance().ReviveCount == revives && r.uprightAtEnd > 0.9f &&
               model->front.grounded && model->rear.grounded;
    return r;
  }

  float noseUp() {
    const Vec3 fwd = bike->transform().rotation() * Vec3(0, 0, 1);
    return std::asin(std::clamp(fwd.y, -1.0f, 1.0f)) * math::kRad2Deg;
  }

  // Metres from the bike's origin down to the ground under it.
  float heightAboveGround() {
    RaycastHit hit;
    if (!Physics::Raycast(position() + Vec3(0, 0.2f, 0), Vec3(0, -1, 0), &hit, 60.0f, model->groundMask)) return 60.0f;
    return hit.distance - 0.2f;
  }

  void placeAt(const Vec3& p) {
    body().setVelocity(Vec3(0.0f));
    body().setAngularVelocity(Vec3(0.0f));
    bike->transform().setPositionAndRotation(p, math::identity());
    seconds(0.5f);
  }

 private:
  void step() { rt().step(kFrame); }

  ShippedRamp ramp_;
  std::filesystem::path dataDir_;
  std::unique_ptr<app::GameSession> session_;

 public:
  GameObject* bike = nullptr;
  BicycleModel* model = nullptr;
  pedalControls* pedals = nullptr;
};

}  // namespace crank::test
