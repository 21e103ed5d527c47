#pragma once
// A newcomer at the keyboard: plays a level with the arrow keys alone, each key down or up,
// the way a person who has just started the game would. It sees what is on screen (where the
// bike is, which way it heads, how fast, whether it flies or lies crashed, and the road only
// a short way ahead), reacts a quarter of a second late, never taps a key for less than a
// tenth of a second, holds Up to pedal, brakes only when a bend ahead is visibly sharp, takes
// the riding tips with Enter and presses R once it has come off. It hands out key changes; the
// caller turns them into real key events.
//
// It also keeps the ride's log: every fall with where it happened and why.

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/bot/RoutePath.h"

namespace crank {
class Runtime;
}

namespace crank::test {

struct NewcomerFall {
  float clock = 0.0f;      // level time left, seconds
  float distance = 0.0f;   // metres along the level's line
  int checkpoints = 0;     // respawn moves before it (the start does not count)
  std::string cause;       // "water or fail zone", "crash", "crash after a jump", "stuck"
};

class NewcomerRider {
 public:
  struct KeyChange {
    std::string name;
    bool down;
  };

  float reaction = 0.25f;     // seconds between what the bike does and the key change
  float shortestPress = 0.1f; // seconds a key stays down, or up, at the least
  float lookAhead = 35.0f;    // metres of road the player reads ahead
  float comfortPull = 3.5f;   // m/s^2 of sideways pull a newcomer takes in a bend
  float brakeDecel = 3.0f;    // m/s^2 a newcomer expects the brake to give

  // The level's line in world coordinates (its speed caps are not on screen: they are left out).
  // The seed varies the reaction from one key change to the next, as a person's does (by up to
  // a fifth either way), so that a second attempt is not the first one again.
  NewcomerRider(const std::vector<RoutePoint>& line, unsigned seed);

  // One frame: looks at the ride and returns the keys to press or let go of now.
  std::vector<KeyChange> update(Runtime& rt, float dt);

  const std::vector<NewcomerFall>& falls() const { return falls_; }
  float progress() const { return path_.progress(); }
  float offLine() const { return path_.offset(); }  // metres from the level's line
  bool airborne() const { return airborne_; }
  float airTime() const { return airFor_; }      // seconds of the current or last flight
  float sinceLanding() const { return sinceLanding_; }
  bool onRamp() const { return onRamp_; }        // grounded and climbing steeply
  float bendAhead() const { return bendAhead_; } // degrees the road turns in the next 20 m
  float speed() const { return speed_; }          // km/h
  bool braking() const { return held("DownArrow"); }

 private:
  struct Wish {
    float at;
    std::map<std::string, bool> keys;
  };
  std::map<std::string, bool> decide(Runtime& rt, float dt);
  bool held(const std::string& key) const;
  float bendWithin(float metres) const;

  RoutePath path_;
  std::mt19937 random_;
  float time_ = 0.0f;
  std::deque<Wish> wishes_;               // decisions waiting for the reaction delay
  std::map<std::string, bool> held_;      // what the fingers hold now
  std::map<std::string, float> changedAt_;
  std::map<std::string, bool> steer_;     // hysteresis of the steering keys
  std::vector<NewcomerFall> falls_;

  bool havePos_ = false;
  float lastX_ = 0.0f, lastZ_ = 0.0f;
  bool wasCrashed_ = false;
  int revives_ = 0;
  int respawnMoves_ = 0;
  float respawnX_ = 0.0f, respawnZ_ = 0.0f;
  bool airborne_ = false;
  float airFor_ = 0.0f;
  float lastFlight_ = 0.0f;
  float sinceLanding_ = 1e6f;
  bool onRamp_ = false;
  float bendAhead_ = 0.0f;
  float speed_ = 0.0f;
  float crashedFor_ = 0.0f;
  float stillFor_ = 0.0f;
  bool rolled_ = false;  // the countdown said GO
  float tipFor_ = 0.0f;
  float restartDown_ = -1.0f;  // time R went down, or -1
  float enterDown_ = -1.0f;
};

}  // namespace crank::test
