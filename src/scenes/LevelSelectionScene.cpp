#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/RideRecords.h"
#include "level/KVT_GameController.h"
#include "menus/KVT_LevelSelection.h"
#include "menus/LevelStars.h"
#include "platform/audio/Audio.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/Runtime.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneBuilders.h"
#include "ui/PanelSwitcher.h"
#include "ui/ShowWhile.h"

namespace crank::scenes {

using namespace menu;

namespace {

constexpr Color kMedalBacking{0.06f, 0.08f, 0.13f, 0.92f};
constexpr int kCareerButtons = 55;    // one per Career level
constexpr int kMegaRampButtons = 10;  // one per Mega Ramp level

// A grid of level buttons named "1".."count"; each has its number label as first child. Ten
// fit as big tiles in two rows; the Career list takes five rows of eleven smaller ones.
GameObject& levelGrid(Runtime& rt, const std::string& name, GameObject& parent, const std::string& title, Color lockedColor,
                      int count) {
  auto& panel = card(rt, name, parent, {470, 120, 770, 420}, kCard).gameObject();
  portrait(panel, {-455, 425});
  label(rt, name + "_title", panel, {470, 132, 770, 44}, title, 30.0f, kAccent);
  const bool small = count > 10;
  const int columns = small ? 11 : 5;
  for (int i = 0; i < count; ++i) {
    const float x = small ? 486.0f + static_cast<float>(i % columns) * 68.0f : 500.0f + static_cast<float>(i % columns) * 146.0f;
    const float y = small ? 190.0f + static_cast<float>(i / columns) * 68.0f : 196.0f + static_cast<float>(i / columns) * 160.0f;
    const Rect r = small ? Rect{x, y, 60, 60} : Rect{x, y, 126, 136};
    auto& b = button(rt, std::to_string(i + 1), panel, r, std::to_string(i + 1), lockedColor, {}, small ? 26.0f : 44.0f);
    b.gameObject().GetComponent<Image>()->sprite = "level_locked";
    b.interactable = false;  // a locked button hides its number and shows the padlock of its picture
    // The best stars along the bottom, the number above them (shown once the level has any).
    const float starSize = small ? 18.0f : 32.0f, starGap = small ? 1.0f : 6.0f;
    b.transform().children().front()->gameObject().GetComponent<RectTransform>()->set(r.x, r.y, r.w, r.h - starSize);
    auto& stars = group(rt, "Stars", b.gameObject(), {r.x, r.y + r.h - starSize - 3, r.w, starSize});
    const float left = r.x + (r.w - 3 * starSize - 2 * starGap) * 0.5f;
    for (int s = 0; s < 3; ++s)
      card(rt, "Star", stars, {left + static_cast<float>(s) * (starSize + starGap), r.y + r.h - starSize - 3, starSize, starSize}, kGold, "star");
    stars.SetActive(false);
    // The best medal in the top right corner on a dark disc (shown once the level has one).
    const float medalSize = small ? 26.0f : 40.0f, inset = small ? 3.0f : 5.0f;
    const Rect m{r.x + r.w - medalSize + 4, r.y - 4, medalSize, medalSize};
    auto& medal = card(rt, "Medal", b.gameObject(), m, kMedalBacking).gameObject();
    card(rt, "Trophy", medal, {m.x + inset, m.y + inset, m.w - 2 * inset, m.h - 2 * inset}, kGold,
         "trophy");
    medal.SetActive(false);
  }
  return panel;
}

void showWhile(GameObject& on, GameObject& target, std::function<bool()> condition) {
  auto& s = on.AddComponent<ShowWhile>();
  s.target = target;
  s.condition = std::move(condition);
}

}  // namespace

void buildLevelSelection(Runtime& rt) {
  menuCamera(rt, kBackdrop);
  auto& controller = rt.CreateObject("LevelSelectionController");
  auto& ls = controller.AddComponent<KVT_LevelSelection>();
  auto& click = controller.AddComponent<AudioSource>();
  click.clip = {"button_click", 0.15f};
  click.playOnAwake = false;

  const MenuScreen screen = menuScreen(rt, true);
  auto& canvas = *screen.canvas;
  auto& panels = *screen.panels;
  headerTitle(rt, canvas, "CHOOSE YOUR RIDE", "KVT_LevelSelection.BackBtn");
  ls.coins_bar.push_back(&headerCoins(rt, canvas, false));

  fillsPortrait(screen, 1180);
  // Upright: the modes, the level grid under them, and the time of day at the bottom.
  auto& modes = card(rt, "ModesCard", canvas, {40, 120, 400, 420}, kCard).gameObject();
  portrait(modes, {160, -10});
  label(rt, "ModesTitle", modes, {40, 132, 400, 44}, "MODE", 30.0f, kAccent);
  focusFirst(button(rt, "Career_Mode_btn", modes, {70, 190, 340, 84}, "CAREER", kAccent,
         {call("KVT_LevelSelection.Career_Mode_Selected"), call("PanelSwitcher.ShowOnly", {"LevelsPanel"})}, 32.0f));

  // The Mega Ramp button's first child is its lock mark, hidden when the mode opens.
  auto& mega = group(rt, "MegaRamp_Mode_btn", modes, {70, 290, 340, 84});
  auto& megaImage = mega.AddComponent<Image>();
  megaImage.color = kBlue;
  megaImage.sprite = "button_card";
  auto& megaButton = mega.AddComponent<Button>();
  megaButton.interactable = false;
  megaButton.onClick.addCall(call("KVT_LevelSelection.Mega_Ramp_Mode_Selected"));
  megaButton.onClick.addCall(call("PanelSwitcher.ShowOnly", {"LevelsPanel_MegaRamp"}));
  auto& megaLock = group(rt, "Lock", mega, {70, 290, 340, 84});
  // Dimmed while locked, as the locked Free Stunts button is grey.
  card(rt, "LockShade", megaLock, {70, 290, 340, 84}, {0.1f, 0.12f, 0.18f, 0.6f}, "button_card");
  card(rt, "LockIcon", megaLock, {350, 305, 50, 54}, {1, 1, 1, 0.85f}, "icon_lock");
  label(rt, "LockText", megaLock, {90, 340, 250, 30}, "Finish Career level 10", 16.0f, kMuted, TextAnchor::Left);
  label(rt, "MegaRampCaption", mega, {90, 292, 250, 56}, "MEGA RAMP", 32.0f, kInk, TextAnchor::Left);

  auto& freeBtn = button(rt, "Free_Mode_btn", modes, {70, 390, 340, 84}, "FREE STUNTS", kLocked,
                         {call("KVT_LevelSelection.Free_Stunts_Mode_Selected")}, 32.0f);
  freeBtn.interactable = false;
  auto& freeLock = card(rt, "FreeLockIcon", freeBtn.gameObject(), {350, 405, 50, 54}, {1, 1, 1, 0.85f}, "icon_lock");
  auto& freeHint = label(rt, "FreeHint", modes, {40, 482, 400, 40}, "Opens after Career level 5", 16.0f, kMuted);
  // The lock and the hint go once the mode opens.
  for (GameObject* mark : {&freeLock.gameObject(), &freeHint.gameObject()})
    showWhile(controller, *mark, [b = ComponentRef<Button>(freeBtn)] { return b.get() && !b->interactable; });

  auto& env = card(rt, "EnvironmentCard", canvas, {40, 560, 1200, 130}, kCard).gameObject();
  portrait(env, {-20, 415}, {0, 0}, {760, 175});
  label(rt, "EnvTitle", env, {70, 570, 300, 40}, "TIME OF DAY", 24.0f, kAccent, TextAnchor::Left);
  const char* skies[] = {"Day", "Sunset", "Night"};
  const Color skyColors[] = {{0.35f, 0.65f, 0.95f, 1}, {0.95f, 0.5f, 0.25f, 1}, {0.15f, 0.18f, 0.4f, 1}};
  for (int i = 0; i < 3; ++i) {
    const float x = 400.0f + static_cast<float>(i) * 270.0f;
    auto& b = button(rt, std::string("Env_") + skies[i], env, {x, 580, 240, 90}, skies[i], skyColors[i],
                     {call("KVT_LevelSelection.Select_Env", {std::to_string(i + 1)})}, 28.0f);
    portrait(b, {35.0f + static_cast<float>(i) * 245.0f - x, 460});
    // The chosen sky carries a tick.
    auto& tick = card(rt, std::string("Env_") + skies[i] + "_chosen", b.gameObject(), {x + 186, 588, 44, 44},
                      Color::white(), "icon_chosen");
    showWhile(controller, tick.gameObject(), [i] { return GameManager::Instance().current_env == i + 1; });
  }

  auto& pickHint = label(rt, "PickModeHint", canvas, {470, 300, 770, 60}, "Pick a mode to see its levels", 28.0f, kMuted);
  portrait(pickHint, {-455, 425});
  auto& career = levelGrid(rt, "LevelsPanel", canvas, "CAREER LEVELS", kLocked, kCareerButtons);
  auto& megaRamp = levelGrid(rt, "LevelsPanel_MegaRamp", canvas, "MEGA RAMP LEVELS", kBlue, kMegaRampButtons);
  // The hint only while no level grid shows (it would show through the grid's card).
  showWhile(controller, pickHint.gameObject(), [c = ObjectRef(career), m = ObjectRef(megaRamp)] {
    return !(c.get() && c->activeSelf()) && !(m.get() && m->activeSelf());
  });

  LoadingPanel loading = loadingPanel(rt, canvas, true);

  ls.PreviousScene = Scenes::MainMenu;
  ls.NextScene = Scenes::PlayerSelection;
  ls.Locked = true;
  ls.PlayableLevels = kCareerButtons;  // the longer list; Mega Ramp has its ten buttons
  ls.LoadingScreen = loading.panel;
  ls.fillbar = loading.fillbar;
  ls.progress_text = loading.progress;
  ls.LevelsPanel = &career;
  ls.LevelsPanel_MegaRamp = &megaRamp;
  ls.ButtonClick = &click;
  ls.SequenceID = AdPlacement::SelectionScene;
  ls.LoadingSequence = false;  // the bike shop loads at once
  ls.current_level = {"level_current", kAccent};
  ls.complete_level = {"level_complete", kGreen};
  ls.newFreeMode = {"button_card", kGreen};
  ls.MegaRamp_Mode_btn = &mega;
  ls.Free_Mode_btn = &freeBtn.gameObject();
  // Ten Career levels teach riding before the big ramps; the park opens after five.
  ls.unlock_megaramp_mode_at_level = 11;
  ls.unlock_free_mode_at_level = 6;
  ls.starsOf = [](int mode, int position) { return LevelStars::best(KVT_GameController::levelNumberFor(mode, position)); };
  ls.medalOf = [records = std::make_shared<const RideRecords>(RideRecords::load())](int mode,
                                                                                    int position) {
    const LevelRecord* r = records->find(KVT_GameController::levelNumberFor(mode, position));
    return r ? r->medal : Medal::None;
  };

  panels.add("LevelsPanel", career, "levels");
  panels.add("LevelsPanel_MegaRamp", megaRamp, "levels");
  panels.add("LoadingScreen", *loading.panel);
  // Both grids must be up while the controller collects their buttons; then the grid of the
  // mode chosen last stays (none after Free Stunts), and a mode choice shows another.
  const int mode = GameManager::Instance().CurrentMode;
  if (mode != 1) panels.hideAfterStart.push_back("LevelsPanel");
  if (mode != 2) panels.hideAfterStart.push_back("LevelsPanel_MegaRamp");
}

}  // namespace crank::scenes
