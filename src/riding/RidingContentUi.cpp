// The riding layer's screen parts of the gameplay scene.

#include "level/KVT_GameController.h"
#include "level/RewardedVideoOffer.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/WidgetFactory.h"
#include "riding/RidingContentParts.h"
#include "riding/StuntCamera.h"
#include "riding/StuntRigOrbit.h"
#include "riding/fadeInOut.h"
#include "ui/ScreenNote.h"

namespace crank::riding_content {

namespace {

// The boxes in this file are laid out for this 1280 by 720 screen. The revive notice, for example,
// starts at 340 and is 600 wide, which centres it on 640.
constexpr CanvasBox kScreen{0, 0, 1280, 720};
constexpr Color kHudButton{0.16f, 0.55f, 0.95f, 0.95f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kGreen{0.2f, 0.72f, 0.35f, 1.0f};

// Screen overlays never take the pointer from the controls under them.
GameObject& overlayCanvas(Runtime& rt, const char* name) {
  GameObject& obj = rt.CreateObject(name);
  obj.AddComponent<RectTransform>().set(kScreen.x, kScreen.y, kScreen.w, kScreen.h);
  obj.AddComponent<CanvasGroup>().blocksRaycasts = false;
  // Over the HUD, under every dialog.
  obj.AddComponent<UiLayer>().layer = ScreenLayer::Banner;
  return obj;
}

}  // namespace

// Each part gets a canvas of its own, so one can be hidden without touching the others. The
// returned pointers are how the bikes and the rest of the scene reach them.
Overlay buildOverlay(Runtime& rt) {
  Overlay o;
  GameObject& fading = overlayCanvas(rt, "FadingCanvas");
  Image& black = widgets::picture(rt, &fading.transform(), "BlackFade", kScreen, "", Color::black());
  GameObject& notice =
      widgets::label(rt, &fading.transform(), "ReviveNotice", {340, 250, 600, 90}, "REVIVED!", 64.0f, kGold).gameObject();
  GameObject& hint = widgets::label(rt, &fading.transform(), "ReviveHint", {340, 340, 600, 50},
                                    "Back at your last checkpoint", 30.0f)
                         .gameObject();
  // fadeInOut is handed just the black picture; the notice and the hint begin hidden, so the
  // canvas can stay active without showing them.
  notice.SetActive(false);
  hint.SetActive(false);
  fading.AddComponent<fadeInOut>().blackFade = black;
  o.fadingCanvas = &fading;

  GameObject& particles = overlayCanvas(rt, "Particles");
  particles.setTag("Particles");
  GameObject& celebration = rt.CreateObject("Celebration", &particles.transform());
  // Seven stars in a zigzag: x runs from 160 to 160 + 6 * 150 = 1060, and y alternates between 90
  // and 150. The colours repeat every three, so stars 0, 3 and 6 are gold.
  for (int i = 0; i < 7; ++i) {
    const float x = 160.0f + 150.0f * static_cast<float>(i);
    const float y = i % 2 == 0 ? 90.0f : 150.0f;
    widgets::picture(rt, &celebration.transform(), "Confetti", {x, y, 46, 46}, "star",
                     i % 3 == 0 ? kGold : i % 3 == 1 ? kGreen : kHudButton);
  }
  // The child is hidden while the tagged parent stays active. Activating the parent alone
  // therefore does not show the stars; the child has to be activated.
  celebration.SetActive(false);
  o.particles = &particles;

  GameObject& cut = overlayCanvas(rt, "FinishCutScene");
  widgets::label(rt, &cut.transform(), "FinishBanner", {240, 230, 800, 110}, "FINISH!", 96.0f, kGold);
  cut.SetActive(false);
  o.cutScene = &cut;

  GameObject& notes = overlayCanvas(rt, "NoteCanvas");
  o.note = &notes.AddComponent<ScreenNote>();
  o.note->text = &widgets::label(rt, &notes.transform(), "GateNote", {440, 140, 400, 60}, "", 40.0f, kGold);
  // Hides the label and not its canvas, because ScreenNote sits on the canvas and would be
  // switched off with it.
  o.note->text->gameObject().SetActive(false);

  GameObject& count = overlayCanvas(rt, "CountDownCanvas");
  o.countdownText = &widgets::label(rt, &count.transform(), "countdownText", {490, 220, 300, 220}, "3", 160.0f);
  o.countdownText->gameObject().SetActive(false);
  return o;
}

// The HUD is looked up by name, so a scene with its own HUD must have created it before this runs;
// otherwise a second one would appear.
HudButtons buildHudButtons(Runtime& rt) {
  HudButtons h;
  GameObject* hud = rt.Find("HUD");
  if (!hud) {
    hud = &rt.CreateObject("HUD");
    hud->AddComponent<CanvasGroup>();
  }
  h.hud = hud;
  Transform* t = &hud->transform();
  Button& revive = widgets::button(rt, t, "ReviveButton", {14, 70, 160, 48}, "Revive", kHudButton, 22.0f);
  // Buttons reach their targets through operation names, so the string has to match a registered
  // name exactly. The camera button's "BikeCamera.CameraSwitch" is registered in
  // registerCameraOperations.
  revive.onClick.addCall({"GamePlayManager.Revive", {}});
  h.reviveButton = &revive.gameObject();
  h.reviveText = &widgets::label(rt, t, "ReviveText", {180, 70, 80, 48}, "0/5", 24.0f);
  widgets::button(rt, t, "CameraButton", {1110, 14, 76, 56}, "CAM", kHudButton, 22.0f)
      .onClick.addCall({"BikeCamera.CameraSwitch", {}});
  widgets::button(rt, t, "NitroButton", {1196, 146, 70, 56}, "N2O", kHudButton, 22.0f)
      .onClick.addCall({"GamePlayManager.NitroPower", {}});
  return h;
}

// Returns null when the controller has no revive panel, so callers must allow for a missing
// button. The button goes on the panel's "Card" child if there is one, else on the panel itself.
GameObject* buildWatchButton(Runtime& rt, KVT_GameController& gc) {
  GameObject* panel = gc.Game_Elements.ReviveLevel.get();
  if (!panel) return nullptr;
  Transform* card = panel->transform().find("Card");
  Button& watch = widgets::button(rt, card ? card : &panel->transform(), "WatchButton", {470, 440, 340, 64},
                                  "Watch a video to carry on", kGreen, 24.0f);
  auto& offer = watch.gameObject().AddComponent<RewardedVideoOffer>();
  offer.onCompleted.addCall({"GamePlayManager.RewardedVideoCompleted", {}});
  // The respawn leaves the failed panel to the scene: the ride goes on without it.
  offer.onCompleted.AddListener([controller = ComponentRef<KVT_GameController>(gc)] {
    // The controller and its panel are looked up when the video completes, not when the button is
    // built, so either may be gone by then and the step is skipped.
    if (KVT_GameController* c = controller.get())
      if (GameObject* failed = c->Game_Elements.LevelFailed.get()) failed->SetActive(false);
  });
  return &watch.gameObject();
}

// StuntCamera's mainCam is left empty here and has to be set before the first stunt, since
// ManagerStunt returns at once without it.
Animator& buildStuntRig(Runtime& rt) {
  GameObject& rig = rt.CreateObject("StuntCameraRig");
  Animator& anim = rig.AddComponent<Animator>();
  rig.AddComponent<StuntCamera>();
  rig.AddComponent<StuntRigOrbit>();
  GameObject& cam = rt.CreateObject("StuntCamera", &rig.transform());
  // The camera sits 2.2 up and 6.5 behind the rig. It looks at a point 1.4 lower and 6.5 ahead,
  // which is 0.8 above the rig's origin (2.2 - 1.4), so turning the rig circles that point. The
  // look target is a world offset and relies on the new rig not being rotated yet.
  cam.transform().setLocalPosition({0.0f, 2.2f, -6.5f});
  cam.transform().lookAt(cam.transform().position() + Vec3(0.0f, -1.4f, 6.5f));
  cam.AddComponent<Camera>().depth = 1;
  // Hidden once everything is attached. Showing it again runs StuntRigOrbit::OnEnable, which
  // restarts the orbit's clock.
  rig.SetActive(false);
  return anim;
}

}  // namespace crank::riding_content
