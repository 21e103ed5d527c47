// The riding HUD (clock, instruction, pause and bell) and the scene's sounds.

#include "level/KVT_GameController.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/WidgetFactory.h"
#include "scenes/GamePlayParts.h"

namespace crank::scenes::gameplay {

namespace {
constexpr Color kHudCard{0.05f, 0.07f, 0.12f, 0.72f};
constexpr Color kHudButton{0.16f, 0.55f, 0.95f, 0.95f};

// The source is set to loop but not started here. The caller gets it back to adjust it, as the
// music does with its volume of 0.6.
AudioSource& looping(GameObject& obj, const char* clip, float length) {
  auto& source = obj.AddComponent<AudioSource>();
  source.clip = {clip, length};
  source.loop = true;
  return source;
}
}  // namespace

GameObject& buildHud(Runtime& rt, KVT_GameController& gc) {
  GameObject& hud = rt.CreateObject("HUD");
  hud.AddComponent<CanvasGroup>();
  Transform* h = &hud.transform();

  GameObject& timer = widgets::panel(rt, h, "Timer", {560, 14, 160, 56}, kHudCard);
  Text& clock = widgets::label(rt, &timer.transform(), "Timer_txt", {560, 14, 160, 56}, "00:00", 36.0f);
  gc.Game_Elements.Timer = timer;
  gc.Game_Elements.Timer_txt = clock;

  GameObject& bar = widgets::panel(rt, h, "InstructionBar", {290, 80, 700, 46}, kHudCard);
  gc.Game_Elements.InstructionText =
      widgets::label(rt, &bar.transform(), "InstructionText", {300, 80, 680, 46}, "", 24.0f, Color::yellow());

  Button& pause = widgets::button(rt, h, "PauseButton", {1196, 14, 70, 56}, "II", kHudButton, 30.0f);
  pause.onClick.addCall({"KVT_GameController.PauseGame", {}});
  FocusHint::on(pause).pause = true;  // Escape, P and the controller's Start
  // The pause panel is built later (it draws over the HUD); look it up at press time.
  pause.onClick.AddListener([controller = ComponentRef<KVT_GameController>(gc)] {
    if (KVT_GameController* c = controller.get())
      if (GameObject* panel = c->Game_Elements.PauseMenu.get()) panel->SetActive(true);
  });

  // A bell on the handlebar, not a siren: the button rings it and shows it ringing.
  Button& bell = widgets::button(rt, h, "BellButton", {1116, 14, 70, 56}, "", kHudButton, 17.0f);
  bell.gameObject().GetComponent<Image>()->sprite = "hud_bell";
  bell.onClick.addCall({"KVT_GameController.siren_toggle", {}});
  gc.Siren_Image = bell.gameObject().GetComponent<Image>();
  gc.Siren_OnSprite = "hud_bell_ringing";
  gc.Siren_OffSprite = "hud_bell";
  return hud;
}

void buildSounds(Runtime& rt, KVT_GameController& gc) {
  GameObject& sfx = rt.CreateObject("SFXController");

  GameObject& music = rt.CreateObject("BGMusic", &sfx.transform());
  looping(music, "music_ride", 60.0f).volume = 0.6f;
  gc.SFX_Elements.BGMusicLoops = {music};

  GameObject& tick = rt.CreateObject("CountDownSound", &sfx.transform());
  looping(tick, "clock_tick", 1.0f);
  tick.SetActive(false);
  gc.SFX_Elements.CountDown = tick;

  gc.SFX_Elements.LevelCompleteSFX = {"level_complete", 2.5f};
  gc.SFX_Elements.LevelFailedSFX = {"level_failed", 2.0f};

  // Rings now and then for as long as it is on.
  GameObject& bell = rt.CreateObject("Bell", &sfx.transform());
  looping(bell, "bicycle_bell", 2.2f);
  bell.SetActive(false);
  gc.siren = bell;
}

}  // namespace crank::scenes::gameplay
