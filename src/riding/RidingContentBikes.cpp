// The bikes of the gameplay scene, built from the roster's ratings by the bicycle kit and
// dressed with the game's pedalling, track and stunt-view components.

#include <algorithm>

#include "camera/BikeCamera.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animator.h"
#include "riding/RidingContentParts.h"
#include "riding/RideEffects.h"
#include "riding/TriggerManager.h"
#include "riding/bikeCollisionCheck.h"
#include "riding/pedalControls.h"
#include "ui/ScreenNote.h"

namespace crank {

namespace {

// Out-of-range ratings are clamped first, so a roster value of 130 counts as 100 and the formulas
// below stay inside their ranges. 50 gives 0.5.
float rating(int r) { return static_cast<float>(std::clamp(r, 0, 100)) / 100.0f; }

BikeDesign specFor(const RosterBike& r) {
  BikeDesign s;
  s.name = r.Name.empty() ? "Bike" : r.Name;
  s.topSpeed = RidingContent::topSpeedFor(r.Speed);
  s.acceleration = RidingContent::accelerationFor(r.Acceleration);
  s.handling = RidingContent::handlingFor(r.Handling);
  s.style = r.style;
  s.frameColor = r.frameColor;
  s.accentColor = r.accentColor;
  s.riderColor = r.jerseyColor;
  s.pantsColor = r.pantsColor;
  s.helmetColor = r.helmetColor;
  return s;
}

// What an empty roster is ridden on: a middling red bike, its rider in blue.
RosterBike standInBike() {
  RosterBike b;
  b.Name = "Bike";
  b.Speed = b.Handling = b.Acceleration = 50;
  b.frameColor = {0.85f, 0.1f, 0.1f, 1.0f};
  b.accentColor = b.jerseyColor = {0.15f, 0.35f, 0.8f, 1.0f};
  b.helmetColor = {0.95f, 0.95f, 0.95f, 1.0f};
  return b;
}

// The pedalling component lives on the crank object, the same one addTrack stores as bikePedal.
// Every bike of the roster gets the same hub, so input is read from one place whichever bike is
// active.
void addPedalling(const BikeParts& p, controlHub* hub) {
  auto& pedals = p.crank->AddComponent<pedalControls>();
  pedals.linkToBike = p.model;
  pedals.linkToRider = p.rig;
  pedals.pedalLeft = &p.pedalLeft->gameObject();
  pedals.pedalRight = &p.pedalRight->gameObject();
  pedals.ControlHub = hub;
  pedals.CoM = &p.centreOfMass->gameObject();
  pedals.veloMan = &p.riderBody->gameObject();
  pedals.stuntBike = p.root;
}

// Added before the stunt-view switcher so that the track's reactions come first on the bike.
void addTrack(Runtime& rt, const BikeParts& p, const riding_content::BikeWiring& w) {
  // A child of the bike's root, so the sound source moves with the bike and is switched off along
  // with it.
  GameObject& sound = rt.CreateObject("StuntSound", &p.root->transform());
  auto& source = sound.AddComponent<AudioSource>();
  source.playOnAwake = false;
  auto& track = p.root->AddComponent<bikeCollisionCheck>();
  track.spawnPoint = w.spawnPoint;
  track.src = source;
  for (int i = 1; i <= 5; ++i) track.clips.push_back({"stunt_cheer_" + std::to_string(i), 1.2f});
  track.bikeCamera = w.camera;
  track.bikePedal = p.crank;
  track.ControlHub = w.hub;
  // The overlay is read without a null check, so buildOverlay has to run and be put into the
  // wiring before any bike is built. Its note alone may be missing.
  track.cutScene = w.overlay->cutScene;
  track.fadingCanvas = w.overlay->fadingCanvas;
  if (w.overlay->note) track.note = *w.overlay->note;
  track.Canvases = w.hud;
  track.controlsCanvas = w.touchCanvas;
  p.root->AddComponent<TriggerManager>().stuntCamera = w.stuntRig;
  p.root->AddComponent<RideEffects>();
}

}  // namespace

// Rating 0 gives 30, 50 gives 45 and 100 gives 60.
float RidingContent::topSpeedFor(int speedRating) { return 30.0f + 30.0f * rating(speedRating); }
// Runs from 0.7 to 1.3, with an average rating of 50 giving exactly 1.0; handling uses the same
// scale.
float RidingContent::accelerationFor(int r) { return 0.7f + 0.6f * rating(r); }
float RidingContent::handlingFor(int r) { return 0.7f + 0.6f * rating(r); }

namespace riding_content {

std::vector<GameObject*> buildBikes(Runtime& rt, const std::vector<RosterBike>& roster,
                                    const BikeWiring& w) {
  std::vector<RosterBike> bikes = roster;
  if (bikes.empty()) bikes.push_back(standInBike());
  // A bike the roster does not hold would leave the ride without a bike: ride the first one.
  int& chosen = GameManager::Instance().CurrentPlayer;
  if (chosen < 0 || chosen >= static_cast<int>(bikes.size())) {
    Log::warning("Bike " + std::to_string(chosen) + " is not in the roster of " + std::to_string(bikes.size()) +
                 " bikes; riding bike 0");
    chosen = 0;
  }
  std::vector<GameObject*> out;
  for (size_t i = 0; i < bikes.size(); ++i) {
    BikeParts p = BikeBuilder::build(rt, specFor(bikes[i]));
    addPedalling(p, w.hub);
    addTrack(rt, p, w);
    // Only the chosen bike rides; the follow camera and the manager take it from the list.
    p.root->SetActive(static_cast<int>(i) == chosen);
    out.push_back(p.root);
  }
  return out;
}

}  // namespace riding_content
}  // namespace crank
