// The riding layer's screen parts of the gameplay scene.

#include "camera/StuntCamera.h"
#include "camera/StuntRigOrbit.h"
#include "level/KVT_GameController.h"
#include "level/RewardedVideoOffer.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/WidgetFactory.h"
#include "riding/RidingContentParts.h"
#include "riding/SprintButton.h"
#include "riding/fadeInOut.h"
#include "ui/ScreenNote.h"

namespace crank::riding_content {

namespace {

constexpr CanvasBox kScreen{0, 0, 1280, 720};
constexpr Color kHudButton{0.16f, 0.55f, 0.95f, 0.95f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kGreen{0.2f, 0.72f, 0.35f, 1.0f};
constexpr Color kNoteCard{0.05f, 0.07f, 0.12f, 0.72f};  // as the HUD's cards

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

Overlay buildOverlay(Runtime& rt) {
  Overlay o;
  GameObject& fading = overlayCanvas(rt, "FadingCanvas");
  Image& black = widgets::picture(rt, &fading.transform(), "BlackFade", kScreen, "", Color::black());
  GameObject& notice =
      widgets::label(rt, &fading.transform(), "ReviveNotice", {340, 250, 600, 90}, "REVIVED!", 64.0f, kGold).gameObject();
  GameObject& hint = widgets::label(rt, &fading.transform(), "ReviveHint", {340, 340, 600, 50},
                                    "Back at your last checkpoint", 30.0f)
                         .gameObject();
  notice.SetActive(false);
  hint.SetActive(false);
  fading.AddComponent<fadeInOut>().blackFade = black;
  o.fadingCanvas = &fading;

  GameObject& particles = overlayCanvas(rt, "Particles");
  particles.setTag("Particles");
  GameObject& celebration = rt.CreateObject("Celebration", &particles.transform());
  for (int i = 0; i < 7; ++i) {
    const float x = 160.0f + 150.0f * static_cast<float>(i);
    const float y = i % 2 == 0 ? 90.0f : 150.0f;
    widgets::picture(rt, &celebration.transform(), "Confetti", {x, y, 46, 46}, "star",
                     i % 3 == 0 ? kGold : i % 3 == 1 ? kGreen : kHudButton);
  }
  celebration.SetActive(false);
  o.particles = &particles;

  GameObject& cut = overlayCanvas(rt, "FinishCutScene");
  widgets::label(rt, &cut.transform(), "FinishBanner", {240, 230, 800, 110}, "FINISH!", 96.0f, kGold);
  cut.SetActive(false);
  o.cutScene = &cut;

  // The one message line (gates, tricks, tips) sits under the clock and the objective, over
  // the sky rather than the road ahead.
  // A dark card under the words keeps them readable over a bright gate banner or the sky;
  // all of it keeps to the top of the screen, whatever its shape.
  GameObject& notes = overlayCanvas(rt, "NoteCanvas");
  o.note = &notes.AddComponent<ScreenNote>();
  GameObject& card = widgets::panel(rt, &notes.transform(), "NoteCard", {290, 134, 700, 50}, kNoteCard);
  o.note->backdrop = &card;
  o.note->text = &widgets::label(rt, &notes.transform(), "GateNote", {300, 134, 680, 50}, "", 34.0f, kGold);
  o.note->detail = &widgets::label(rt, &notes.transform(), "NoteDetail", {290, 186, 700, 30}, "", 24.0f);
  for (GameObject* part : {&card, &o.note->text->gameObject(), &o.note->detail->gameObject()}) {
    widgets::anchor(*part, anchors::kTop);
    part->SetActive(false);
  }

  GameObject& count = overlayCanvas(rt, "CountDownCanvas");
  o.countdownText = &widgets::label(rt, &count.transform(), "countdownText", {490, 220, 300, 220}, "3", 160.0f);
  o.countdownText->gameObject().SetActive(false);
  return o;
}

HudButtons buildHudButtons(Runtime& rt) {
  HudButtons h;
  GameObject* hud = rt.Find("HUD");
  if (!hud) {
    hud = &rt.CreateObject("HUD");
    hud->AddComponent<CanvasGroup>();
  }
  h.hud = hud;
  Transform* t = &hud->transform();
  // Back to the checkpoint and the camera views are rarely wanted mid-ride: they live on the
  // pause screen, when the scene has one.
  GameObject* pause = nullptr;  // hidden, so not found by a plain look-up
  for (const auto& obj : rt.objects())
    if (obj->name() == "PauseMenu" && !obj->destroyed()) pause = obj.get();
  Transform* card = pause ? pause->transform().find("Card") : nullptr;
  Transform* rare = card ? card : t;
  Button& revive = widgets::button(rt, rare, "ReviveButton", {660, 190, 300, 64}, "Back to last checkpoint",
                                   kHudButton, 22.0f);
  revive.onClick.addCall({"GamePlayManager.Revive", {}});
  if (pause)  // the bike stands at the checkpoint: ride on from there
    revive.onClick.AddListener([panel = ObjectRef(*pause)] {
      if (GameObject* p = panel.get()) p->SetActive(false);
    });
  if (pause) revive.onClick.addCall({"KVT_GameController.ResumeGame", {}});
  h.reviveButton = &revive.gameObject();
  widgets::label(rt, rare, "ReviveCaption", {660, 256, 200, 36}, "Revives used:", 20.0f,
                 {0.8f, 0.85f, 0.95f, 1.0f}, TextAnchor::Right);
  h.reviveText = &widgets::label(rt, rare, "ReviveText", {866, 256, 94, 36}, "0/5", 20.0f, Color::white(),
                                 TextAnchor::Left);
  widgets::label(rt, rare, "ReviveNote", {660, 292, 300, 30}, "Each counts as a fall: the third ends the ride.", 15.0f,
                 {0.75f, 0.8f, 0.9f, 1.0f});
  widgets::button(rt, rare, "CameraButton", {660, 350, 300, 64}, "Camera view", kHudButton, 22.0f)
      .onClick.addCall({"BikeCamera.CameraSwitch", {}});

  // The sprint sits over the pedal, in reach of the same thumb.
  Button& sprint = widgets::button(rt, t, "SprintButton", {1076, 384, 184, 64}, "", kHudButton, 22.0f);
  sprint.gameObject().GetComponent<Image>()->sprite = "hud_sprint";
  sprint.gameObject().AddComponent<SprintButton>();
  widgets::anchor(sprint.gameObject(), anchors::kBottomRight);
  return h;
}

GameObject* buildWatchButton(Runtime& rt, KVT_GameController& gc) {
  GameObject* panel = gc.Game_Elements.ReviveLevel.get();
  if (!panel) return nullptr;
  Transform* card = panel->transform().find("Card");
  Button& watch = widgets::button(rt, card ? card : &panel->transform(), "WatchButton", {430, 424, 250, 50},
                                  "Watch a video", kGreen, 22.0f);
  auto& offer = watch.gameObject().AddComponent<RewardedVideoOffer>();
  offer.onCompleted.addCall({"GamePlayManager.RewardedVideoCompleted", {}});
  // The respawn leaves the failed panel to the scene: the ride goes on without it.
  offer.onCompleted.AddListener([controller = ComponentRef<KVT_GameController>(gc)] {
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
