#pragma once
// On the bike: names every trick the rider lands and scores it. It watches the ride itself
// (the flight's turn, the wheels, the landing the bike judged, the stunt the rider started)
// rather than the stunt routines, so a flip thrown by a ramp counts as well as one from a key.
// Tricks landed within kComboWindow of each other chain into a combo worth their sum times
// their number; a crash loses the combo in hand. Everything in one air is one trick: a flip
// with a half turn is one pair, scored as the sum of both. A manual is named and paid by its
// length. Scores saturate at the largest int instead of wrapping round. Scores live only as long as the ride: they are
// kept out of the save record and the analytics.

#include <string>

#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "riding/pedalControls.h"

namespace crank {

class TrickScore : public Component {
 public:
  static constexpr float kComboWindow = 2.5f;    // s from one trick's landing to the next's
  static constexpr float kManualMinimum = 1.0f;  // s on the back wheel before a manual counts
  static constexpr float kHopWindow = 0.5f;      // s between a hop's key and the take-off

  struct Trick {
    std::string name;
    int points = 0;
    bool sketchy = false;
  };

  ComponentRef<BicycleModel> bike;     // found on this object when left empty
  ComponentRef<pedalControls> pedals;  // found as the bike's crank when left empty

  void Start() override;
  void FixedUpdate() override;

  const Trick& lastTrick() const { return last_; }
  float lastTrickTime() const { return lastTime_; }  // game time; negative before the first
  int tricksLanded() const { return landed_; }
  int comboCount() const { return comboCount_; }
  int comboPoints() const;
  const std::string& comboNames() const { return comboNames_; }
  float comboLostTime() const { return lostTime_; }  // game time of the last lost combo
  int bestCombo() const { return best_; }
  const std::string& bestComboNames() const { return bestNames_; }
  // Everything banked this ride plus the combo in hand.
  int totalScore() const;
  // Seconds of the manual being ridden now (0 when none).
  float manualSeconds() const { return manual_; }

 private:
  void land(BicycleModel::Landing how, float now);
  void award(Trick t, float now);
  void bankCombo();

  bool inFlight_ = false, holdInFlight_ = false, wasCrashed_ = false;
  float flightStart_ = 0.0f, pitch_ = 0.0f, yaw_ = 0.0f, manual_ = 0.0f;
  std::string takeOffStunt_;
  int landingsSeen_ = 0;
  Trick last_;
  float lastTime_ = -100.0f, lostTime_ = -100.0f;
  int landed_ = 0, comboCount_ = 0, comboSum_ = 0, banked_ = 0, best_ = 0;
  std::string comboNames_, bestNames_;
};

}  // namespace crank
