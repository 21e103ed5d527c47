/*
 * Assembles the riding scene in code and returns pointers to its main pieces. build() works in
 * dependency order: the touch layout feeds the control hub, and the hub, HUD, cameras and spawn
 * point feed the bikes. The finished bikes then go to the follow camera, the level start points
 * and the gameplay manager. The level controller already exists; the countdown, manager and revive
 * offer are added to its object.
 */
#include "riding/RidingContent.h"

#include "camera/BikeCamera.h"
#include "camera/StuntCamera.h"
#include "level/KVT_GameController.h"
#include "platform/audio/Audio.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/touch/SteeringScheme.h"
#include "platform/touch/TouchControlsLayout.h"
#include "riding/GamePlayManager.h"
#include "riding/ReviveOffer.h"
#include "riding/RidingContentParts.h"
#include "riding/TrackPieces.h"
#include "riding/riderInput.h"
#include "ui/CountDown.h"

namespace crank {

namespace {

constexpr Color kOrange{1.0f, 0.55f, 0.1f, 1.0f};

// The hub and the rider input sit on one object. The reverse button and canvas come from the touch
// layout, which therefore has to be built first.
controlHub& buildScenario(Runtime& rt, const TouchLayout& touch) {
  GameObject& scenario = rt.CreateObject("gameScenario");
  controlHub& hub = scenario.AddComponent<controlHub>();
  auto& input = scenario.AddComponent<riderInput>();
  input.reverseOn = TouchControlsLayout::kReverseOnSprite;
  input.reverseOff = TouchControlsLayout::kReverseOffSprite;
  input.reverseBtn = touch.reverse;
  input.controlsCanvas = touch.canvas;
  return hub;
}

// Reuses the object tagged "MainCamera" if there is one and adds a Camera only where it is
// lacking, so a scene that brings its own camera does not get a second.
Camera& mainCamera(Runtime& rt) {
  GameObject* obj = rt.FindWithTag("MainCamera");
  if (!obj) {
    obj = &rt.CreateObject("Main Camera");
    obj->setTag("MainCamera");
  }
  auto* cam = obj->GetComponent<Camera>();
  return cam ? *cam : obj->AddComponent<Camera>();
}

// Every level's start point carries the spawn marker and the bikes along as level items, so
// whichever level the controller keeps puts them at its start.
void placeAtLevelStarts(KVT_GameController& gc, GameObject& spawn, const std::vector<GameObject*>& bikes) {
  for (Level_Data& level : gc.Levels) {
    GameObject* root = level.LevelObject.get();
    Transform* start = root ? root->transform().find("StartPoint") : nullptr;
    // A level without an object or a "StartPoint" is passed over and gets no items for the spawn
    // marker or bikes.
    if (!start) continue;
    level.Items.push_back({spawn, start->gameObject()});
    for (GameObject* bike : bikes) level.Items.push_back({bike, start->gameObject()});
  }
}

// Whatever leaves a level over its edge falls into this and costs a try like any fail zone,
// instead of falling for good.
void buildSafetyNet(Runtime& rt) {
  GameObject& net = rt.CreateObject("OutOfBounds");
  net.setTag("GameFail");
  // The box is 20 units thick, so a centre 10 below kSafetyNetTop puts its upper face exactly at
  // that height.
  net.transform().setPosition({0.0f, RidingContent::kSafetyNetTop - 10.0f, 0.0f});
  auto& box = net.AddComponent<BoxCollider>();
  // As a trigger it reports whatever enters it instead of giving it a floor to land on.
  box.isTrigger = true;
  box.size = {20000.0f, 20.0f, 20000.0f};
}

void addCountDown(GameObject& controller, Text* number, GameObject* touchCanvas) {
  auto& beeps = controller.AddComponent<AudioSource>();
  beeps.playOnAwake = false;
  auto& countdown = controller.AddComponent<CountDown>();
  countdown.countdownText = number;
  // Colours and clips are listed in the same order: red stands beside "countdown_3" and green
  // beside "countdown_go". Keep both lists in step when changing either.
  countdown.Colors = {Color::red(), kOrange, Color::yellow(), Color::green()};
  countdown.Clips = {{"countdown_3", 0.4f}, {"countdown_2", 0.4f}, {"countdown_1", 0.4f}, {"countdown_go", 0.8f}};
  countdown.controlsCanvas = touchCanvas;
}

}  // namespace

RidingScene RidingContent::build(Runtime& rt, KVT_GameController& gc,
                                 const std::vector<RosterBike>& roster) {
  RidingScene s;
  const TouchLayout touch = TouchControlsLayout::build(rt);
  SteeringScheme::build(rt, touch);
  s.touchCanvas = touch.canvas;
  s.hub = &buildScenario(rt, touch);
  const riding_content::Overlay overlay = riding_content::buildOverlay(rt);
  s.fadingCanvas = overlay.fadingCanvas;
  const riding_content::HudButtons hud = riding_content::buildHudButtons(rt);
  s.hud = hud.hud;
  s.reviveButton = hud.reviveButton;

  Camera& cam = mainCamera(rt);
  Animator& rig = riding_content::buildStuntRig(rt);
  // The result is used without a null test, so buildStuntRig must return an object that carries a
  // StuntCamera. The two cameras are linked both ways: this one is given the main camera, and the
  // follow camera below is given this one.
  rig.gameObject().GetComponent<StuntCamera>()->mainCam = cam;
  auto& follow = cam.gameObject().AddComponent<BikeCamera>();
  follow.stuntCam = rig.gameObject().GetComponent<StuntCamera>();
  // Walls and every other track piece: the camera never ends up behind a bank or inside a ramp.
  follow.lineOfSightMask = Layers::maskOf(TrackPieces::kWallLayer) | Layers::maskOf(Layers::Default);
  // A little further back and higher than the component's defaults: the rider no longer hides
  // the road ahead, and jumps stay in view.
  follow.distance = 6.5f;
  follow.height = 1.9f;
  follow.Angle = 13.0f;
  s.camera = &follow;

  buildSafetyNet(rt);
  GameObject& spawn = rt.CreateObject("BikeSpawnPoint");
  s.spawnPoint = &spawn;
  // Filled by position, so the order must match BikeWiring's fields. It points at overlay and
  // other locals of build(), so buildBikes must copy what it wants to keep and not hold on to
  // those pointers.
  riding_content::BikeWiring wiring{s.hub, &rig, &follow, &spawn, s.hud, s.touchCanvas, &overlay};
  s.bikes = riding_content::buildBikes(rt, roster, wiring);
  for (GameObject* bike : s.bikes) {
    follow.myCycles.emplace_back(bike);
    Transform* rider = bike->transform().find("rider");
    // A bike without a "rider" child still adds an empty entry, so index i in bikerMan belongs to
    // the bike at index i in myCycles.
    follow.bikerMan.emplace_back(rider ? &rider->gameObject() : nullptr);
  }
  // Has to follow buildBikes, because each level's items take the bikes from the finished list.
  placeAtLevelStarts(gc, spawn, s.bikes);

  GameObject& controller = gc.gameObject();
  addCountDown(controller, overlay.countdownText, s.touchCanvas);
  s.countdown = controller.GetComponent<CountDown>();
  auto& manager = controller.AddComponent<GamePlayManager>();
  // Same order as the follow camera's myCycles, so one index means the same bike in both.
  for (GameObject* bike : s.bikes) manager.Cars.emplace_back(bike);
  manager.ReviveBtn = hud.reviveButton;
  manager.ReviveText = hud.reviveText;
  manager.ControlHub = s.hub;
  manager.forward_nitro_push = kNitroPush;
  manager.skyboxes = {"Day", "Sunset", "Night"};
  gc.manager_gameplay = &manager;
  s.manager = &manager;

  auto& offer = controller.AddComponent<ReviveOffer>();
  // Both panels belong to the level controller; the offer only refers to them.
  offer.panel = gc.Game_Elements.ReviveLevel;
  offer.failedPanel = gc.Game_Elements.LevelFailed;
  s.watchButton = riding_content::buildWatchButton(rt, gc);
  // buildWatchButton may return null; the offer's button then stays unset, and s.watchButton is
  // null for the caller as well.
  if (s.watchButton) offer.watchButton = s.watchButton->GetComponent<Button>();
  return s;
}

}  // namespace crank
