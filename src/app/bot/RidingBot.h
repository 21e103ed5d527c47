#pragma once
// A rider that plays like a person holding the controls: every frame it reads the bike (where
// it is, how fast, whether it lies crashed) and writes the same named axes and keys that the
// keyboard and the on-screen buttons write ("Vertical", "Horizontal", the restart key R). It
// never moves the bike itself. It steers at a point a little ahead on the level's riding line
// (or straight at the armed finish point when the level has none), pedals, brakes before
// bends and the line's slow stretches, backs out when stuck, restarts when crashed, taps OK on
// tutorial tips, and waits for the countdown's GO like anyone else.

#include <vector>

#include "app/bot/RoutePath.h"
#include "level/LevelDefinition.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class BicycleModel;

class RidingBot : public Component {
 public:
  enum class Activity { Waiting, Riding, Flying, Restarting, BackingUp, Done };

  // Scene wiring: the line in world coordinates (empty: ride at the armed finish point) and
  // the bike (empty: the gameplay manager's bike, else the first bike in the scene).
  std::vector<RoutePoint> route;
  ObjectRef bike;

  float lateralAccel = 3.5f;    // m/s^2 of sideways pull the bot allows in bends
  float brakeDecel = 3.0f;      // m/s^2 it plans to brake with
  float fullSteerAngle = 25.0f; // heading error, degrees, that asks for full lock
  float stuckTime = 2.5f;       // seconds pedalling without moving before it backs out
  float crashWait = 0.4f;       // seconds lying down before it presses restart

  void Start() override;
  void Update() override;

  Activity activity() const { return activity_; }
  static const char* activityName(Activity a);
  const RoutePath& path() const { return path_; }
  int restartsPressed() const { return restartsPressed_; }
  // Longest stretch of the ride, in seconds from GO to the end of the line, between two moves
  // of the respawn pose (the start, each checkpoint): what a fall there would cost to ride again.
  float longestCheckpointGap() const { return longestGap_; }

 private:
  struct Controls {
    float vertical = 0.0f, horizontal = 0.0f;
    bool restart = false;
  };

  GameObject* findBike();
  bool controlsUsable(GameObject& bikeObj) const;
  void tapTutorialTips();
  Controls ride(GameObject& bikeObj, BicycleModel& model, float dt);
  Controls restart(BicycleModel& model, float dt);
  Controls pressRestart(BicycleModel& model);
  Vec3 steerTarget(const Vec3& pos, const Vec3& fwd, float speed) const;
  float headingError(const Vec3& pos, const Vec3& fwd, const Vec3& up, const Vec3& target) const;
  void write(const Controls& c);

  RoutePath path_;
  Activity activity_ = Activity::Waiting;
  Vec3 lastPos_{0.0f};
  bool havePos_ = false;
  bool started_ = false;
  float crashedFor_ = 0.0f;
  float stillFor_ = 0.0f;
  float backingFor_ = 0.0f;
  float backSteer_ = 0.0f;
  int backOuts_ = 0;
  int restartBase_ = -1;  // restart count of the bike when the bot pressed R
  int sinceTap_ = 0;
  int restartsPressed_ = 0;
  Vec3 respawn_{0.0f};
  float sinceRespawn_ = 0.0f;
  float longestGap_ = 0.0f;
};

}  // namespace crank
