#pragma once
// What the ride sounds like, from the bike's own state: every frame it tells the audio
// layer how fast the tyres roll, how fast the air goes by, whether the bike flies and
// whether the hub freewheels; it plays a landing thump as hard as the landing, the crash
// and a splash when the bike drops into water. A muted source, a paused or frozen game or a
// bike put away falls silent.

#include "platform/engine/Component.h"

namespace crank {

class AudioSource;
class BicycleModel;

class BikeSounds : public Component {
 public:
  AudioSource* source = nullptr;  // the one-shots play here; muting it silences the ride too
  float fullThumpSpeed = 9.0f;    // falling speed, m/s, of a landing at full volume
  float softestThumpSpeed = 1.5f; // landings slower than this make no thump

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(GameObject& other) override;

  static bool isWater(const GameObject& zone);

 private:
  BicycleModel* model_ = nullptr;
  bool wasAirborne_ = false;
  bool wasCrashed_ = false;
  float fallSpeed_ = 0.0f;  // downward speed in the last airborne frame
};

}  // namespace crank
