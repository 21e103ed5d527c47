#pragma once
// On the bike: names every trick the rider lands and scores it. It watches the ride itself
// (the flight's turn, the wheels, the landing the bike judged, the stunt the rider started)
// rather than the stunt routines, so a flip thrown by a ramp counts as well as one from a key.
// Everything in one air is one trick: a flip with a half turn is one pair, scored as the sum of
// both. A manual is named and paid by its length.
//
// Tricks landed within kComboWindow of each other chain into a combo. The combo rewards riding,
// not repeating: the same trick again in one combo pays 100%, 50%, 25% and then 10% of its
// worth, and the combo's multiplier is the number of different tricks in it (at most x10). A
// trick in the air needs the bike rolling (a hop in place is no trick), and a crash loses the
// combo in hand. Scores are 64-bit and saturate instead of wrapping round. They live only as
// long as the ride: they are kept out of the save record and the analytics.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "riding/pedalControls.h"

namespace crank {

using TrickPoints = std::int64_t;

// One trick's place in a combo: its name, how often it was landed and what those landings paid.
struct ComboPart {
  std::string name;
  int count = 0;
  TrickPoints paid = 0;
};

// "Bunny hop x37 + Back flip": every trick once, in the order first landed, with its count;
// past `maxChars` the rest is summed up ("+ 4 more") so the text always fits its line.
std::string describeCombo(const std::vector<ComboPart>& parts, size_t maxChars = 64);

class TrickScore : public Component {
 public:
  static constexpr float kComboWindow = 2.5f;    // s from one trick's landing to the next's
  static constexpr float kManualMinimum = 1.0f;  // s on the back wheel before a manual counts
  static constexpr float kHopWindow = 0.5f;      // s between a hop's key and the take-off
  static constexpr int kMaxMultiplier = 10;
  // The bike's mean speed along the ground over a flight below which it hopped in place.
  static constexpr float kRollingSpeed = 1.4f;  // m/s, 5 km/h

  struct Trick {
    std::string name;
    TrickPoints points = 0;  // what this landing paid, after a sketchy landing and repeats
    bool sketchy = false;
  };

  ComponentRef<BicycleModel> bike;     // found on this object when left empty
  ComponentRef<pedalControls> pedals;  // found as the bike's crank when left empty

  void Start() override;
  void FixedUpdate() override;

  // A repeat's share of its trick's worth, per cent: the first landing in a combo is repeat 0.
  static int repeatShare(int repeat);

  const Trick& lastTrick() const { return last_; }
  float lastTrickTime() const { return lastTime_; }  // game time; negative before the first
  int tricksLanded() const { return landed_; }
  int comboCount() const { return comboCount_; }  // tricks landed in the combo in hand
  int comboMultiplier() const;                    // different tricks in it, at most x10
  TrickPoints comboPoints() const;
  std::string comboNames() const { return describeCombo(combo_); }
  const std::vector<ComboPart>& comboParts() const { return combo_; }
  float comboLostTime() const { return lostTime_; }  // game time of the last lost combo
  TrickPoints bestCombo() const { return best_; }
  std::string bestComboNames() const { return describeCombo(bestParts_); }
  const std::vector<ComboPart>& bestComboParts() const { return bestParts_; }
  // Everything banked this ride plus the combo in hand.
  TrickPoints totalScore() const;
  // Seconds of the manual being ridden now (0 when none).
  float manualSeconds() const { return manual_; }

 private:
  void land(BicycleModel::Landing how, float now, const Vec3& at);
  void award(Trick t, float now);
  void bankCombo();

  bool inFlight_ = false, holdInFlight_ = false, wasCrashed_ = false;
  float flightStart_ = 0.0f, pitch_ = 0.0f, yaw_ = 0.0f, manual_ = 0.0f;
  Vec3 takeOffAt_{0.0f};
  std::string takeOffStunt_;
  int landingsSeen_ = 0;
  Trick last_;
  float lastTime_ = -100.0f, lostTime_ = -100.0f;
  int landed_ = 0, comboCount_ = 0;
  TrickPoints comboSum_ = 0, banked_ = 0, best_ = 0;
  std::vector<ComboPart> combo_, bestParts_;
};

}  // namespace crank
