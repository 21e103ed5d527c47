/*
 * Runs the level grids: it gathers and numbers the buttons, locks or opens them from the save,
 * marks stars and medals, and starts loading the next scene once a level is chosen. Start caches
 * the buttons before LevelsInit, because the locks, the stars and the focus all work on the cached
 * lists. Choosing a mode writes it to GameManager and runs LevelsInit again, while a level button
 * leads to PlayLevel. A button's place in its sorted list, counted from zero, is its level number
 * minus one throughout.
 */
#include "menus/KVT_LevelSelection.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/SaveData.h"
#include "menus/SceneLoading.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Time.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/Widgets.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"
#include "ui/LoadingProgress.h"

namespace crank {
namespace {

// The number is expected on the button's first child, so the order of a button's children matters;
// a button without children has no label.
GameObject* labelObject(Button* b) {
  const auto& kids = b->transform().children();
  return kids.empty() ? nullptr : &kids.front()->gameObject();
}

constexpr float kMissedStarAlpha = 0.25f;

Text* labelOf(Button* b) {
  GameObject* o = labelObject(b);
  return o ? o->GetComponent<Text>() : nullptr;
}

// A locked button also hides its number.
void setLocked(Button* b, bool locked) {
  b->interactable = !locked;
  if (GameObject* label = labelObject(b)) label->SetActive(!locked);
}

// Level buttons are named by whole numbers; a name that is not one sorts after all numbers.
int numberInName(const GameObject& obj) {
  // The name only decides the order of the buttons; the level number comes from the place after
  // sorting.
  if (auto n = ops_detail::parseInt(obj.name())) return *n;
  Log::warning("Level button '" + obj.name() + "' is not named by a whole number");
  return INT_MAX;
}

}  // namespace

void KVT_LevelSelection::Start() {
  KVT_AdsManager::HideBanner();
  Time::setTimeScale(1.0f);
  AudioListener::setPause(false);
  if (LoadingScreen) LoadingScreen->SetActive(false);
  AudioListener::setVolume(GameManager::Instance().volumeValue);
  // The save is dereferenced without a check further down, so initialisation has to come first.
  if (!GameManager::Instance().Initialized || !SaveData::Instance()) InitializeGame();
  CacheButtons();
  LevelsInit();
  focusNextLevel();
  const SaveData& save = *SaveData::Instance();
  for (Text* t : coins_bar)
    if (t) t->text = std::to_string(save.Coins);
  if (save.Level >= unlock_megaramp_mode_at_level && MegaRamp_Mode_btn) {
    if (auto* b = MegaRamp_Mode_btn->GetComponent<Button>()) b->interactable = true;
    if (!MegaRamp_Mode_btn->transform().children().empty())
      MegaRamp_Mode_btn->transform().children().front()->gameObject().SetActive(false);
  }
  if (save.Level >= unlock_free_mode_at_level && Free_Mode_btn) {
    if (auto* b = Free_Mode_btn->GetComponent<Button>()) b->interactable = true;
    newFreeMode.applyTo(Free_Mode_btn->GetComponent<Image>());
  }
  AnalyticsLogger::Event("level_selection_started", "level_selection_started", "started");
}

void KVT_LevelSelection::Update() {
  // Nothing is drawn until a load has put an operation into `async`.
  if (async) showLoadProgress(async->progress(), fillbar, progress_text);
}

// Fills `list` with the panel's buttons in the order of the numbers in their names and wires each
// to its level. Gaps close up: buttons named 3, 7 and 12 become levels 1, 2 and 3. Without a panel
// the list ends up empty.
void KVT_LevelSelection::cacheList(GameObject* panel, std::vector<Button*>& list) {
  list.clear();
  if (!panel) return;
  list = panel->GetComponentsInChildren<Button>();
  std::vector<std::pair<int, Button*>> keyed;
  for (Button* b : list) keyed.emplace_back(numberInName(b->gameObject()), b);
  // Stable, so buttons with equal numbers, or with no number at all, stay in the order they were
  // found.
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) {
    Button* b = keyed[i].second;
    list[i] = b;
    const int level = static_cast<int>(i) + 1;
    // Built once per scene; a second build must not leave two listeners on a button.
    b->onClick.RemoveAllListeners();
    // `level` is captured by value, as each button must keep its own number after the loop has
    // moved on.
    b->onClick.AddListener([this, level] { PlayLevel(level); });
    b->onClick.AddListener([this] {
      if (ButtonClick) ButtonClick->Play();
    });
    if (Text* label = labelOf(b)) label->text = std::to_string(level);
  }
}

void KVT_LevelSelection::CacheButtons() {
  cacheList(LevelsPanel.get(), LevelButtons);
  cacheList(LevelsPanel_MegaRamp.get(), LevelButtons_MegaRamp);
}

// Shows each button's best result, asking starsOf and medalOf with the 1-based level. A button
// without a "Stars" child is passed over entirely, its medal included.
void KVT_LevelSelection::showStars(const std::vector<Button*>& list, int mode) {
  for (size_t i = 0; i < list.size(); ++i) {
    Transform* stars = list[i]->transform().find("Stars");
    if (!stars) continue;
    if (Transform* medal = list[i]->transform().find("Medal")) {
      const Medal m =
          medalOf && list[i]->interactable ? medalOf(mode, static_cast<int>(i) + 1) : Medal::None;
      medal->gameObject().SetActive(m != Medal::None);
      if (Transform* trophy = medal->find("Trophy"))
        if (Image* img = trophy->gameObject().GetComponent<Image>()) img->color = medalColor(m);
    }
    // Whether a button is interactable stands for unlocked here, and a missing starsOf counts as
    // no stars.
    const int earned = starsOf && list[i]->interactable ? starsOf(mode, static_cast<int>(i) + 1) : 0;
    stars->gameObject().SetActive(earned > 0);
    // Counts the star pictures, not the children: with 2 earned of 3, the alphas become 1, 1 and
    // 0.25.
    int n = 0;
    for (Transform* star : stars->children())
      if (Image* img = star->gameObject().GetComponent<Image>()) img->color.a = n++ < earned ? 1.0f : kMissedStarAlpha;
  }
}

void KVT_LevelSelection::LevelsInit() {
  applyLocks();
  // After the locks: a locked level shows no stars.
  showStars(LevelButtons, 1);
  showStars(LevelButtons_MegaRamp, 2);
}

// Without `Locked`, progress is ignored and the career buttons open by PlayableLevels alone. With
// it, only the list of the current mode is updated, from that mode's own progress in the save.
void KVT_LevelSelection::applyLocks() {
  if (!Locked) {
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
      const int pos = static_cast<int>(i);
      Button* b = LevelButtons[i];
      if (pos < PlayableLevels)
        setLocked(b, false);
      else if (pos == PlayableLevels)
        current_level.applyTo(b->gameObject().GetComponent<Image>());
      else
        setLocked(b, true);
    }
    return;
  }
  const SaveData& save = *SaveData::Instance();
  const int mode = GameManager::Instance().CurrentMode;
  if (mode == 1) {
    // Everything is locked first, so the loop below only has to open what has been reached.
    for (Button* b : LevelButtons) setLocked(b, true);
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
      const int pos = static_cast<int>(i);
      // The saved level is 1-based and `pos` is not: with save.Level 5, positions 0 to 4 open, 4
      // gets the current_level picture and 0 to 3 get complete_level.
      if (pos >= save.Level || pos >= PlayableLevels) continue;
      Button* b = LevelButtons[i];
      setLocked(b, false);
      Image* img = b->gameObject().GetComponent<Image>();
      (pos == save.Level - 1 ? current_level : complete_level).applyTo(img);
    }
  } else if (mode == 2) {
    for (size_t i = 0; i < LevelButtons_MegaRamp.size(); ++i) {
      const int pos = static_cast<int>(i);
      // Sets only whether the button can be pressed; unlike setLocked, it leaves the number
      // visible.
      LevelButtons_MegaRamp[i]->interactable = pos < save.megaramp_level && pos < PlayableLevels;
    }
  }
}

Button* KVT_LevelSelection::nextLevelButton() const {
  const SaveData* save = SaveData::Instance().get();
  const int mode = GameManager::Instance().CurrentMode;
  if (!save || (mode != 1 && mode != 2)) return nullptr;
  const auto& list = mode == 1 ? LevelButtons : LevelButtons_MegaRamp;
  // The smallest limit wins: a saved level of 21 with 18 playable levels and 20 buttons gives 18,
  // the button at index 17. An empty list gives 0 and so no button.
  const int next = std::min({mode == 1 ? save->Level : save->megaramp_level, PlayableLevels, static_cast<int>(list.size())});
  return next >= 1 ? list[static_cast<size_t>(next - 1)] : nullptr;
}

void KVT_LevelSelection::focusNextLevel() {
  // Choosing a mode leads on to its grid: the keys land where Enter plays the next level.
  if (Button* b = nextLevelButton()) FocusHint::take(*b);
}

void KVT_LevelSelection::Career_Mode_Selected() {
  selected_mode = 1;
  // Must be set before LevelsInit and focusNextLevel, as both read the mode from GameManager.
  GameManager::Instance().CurrentMode = 1;
  LevelsInit();
  focusNextLevel();
}

void KVT_LevelSelection::Mega_Ramp_Mode_Selected() {
  selected_mode = 2;
  GameManager::Instance().CurrentMode = 2;
  LevelsInit();
  focusNextLevel();
}

// This mode has no grid to choose from, so it goes straight to level 1.
void KVT_LevelSelection::Free_Stunts_Mode_Selected() {
  selected_mode = 3;
  GameManager::Instance().CurrentMode = 3;
  PlayLevel(1);
}

// The level goes into GameManager, beside the mode set earlier, before the load of the next scene
// starts. The loading screen is switched on ahead of the coroutine.
void KVT_LevelSelection::PlayLevel(int level) {
  GameManager::Instance().CurrentLevel = level;
  Log::message("Level " + std::to_string(level) + " of mode " + std::to_string(GameManager::Instance().CurrentMode) + " chosen");
  KVT_AdsManager::ShowInterstitial(SequenceID);
  if (LoadingScreen) LoadingScreen->SetActive(true);
  StartCoroutine(LevelStart());
  AnalyticsLogger::Event("level_selection_closed", "level_selection_closed", "closed");
}

// Passes in the same `async` that Update reads for the progress bar. LoadingSequence decides
// whether the load is given a scaled-time wait or none.
Routine KVT_LevelSelection::LevelStart() {
  return SceneLoading::inBackground(async, NextScene, LoadingSequence ? LoadWait::ScaledTime : LoadWait::None, 3.0f);
}

void KVT_LevelSelection::Select_Env(int x) { GameManager::Instance().current_env = x; }

void KVT_LevelSelection::BackBtn() { SceneLoading::now(PreviousScene); }

void KVT_LevelSelection::ShowAds(AdPlacement id) { KVT_AdsManager::ShowInterstitial(id); }

void KVT_LevelSelection::InitializeGame() { crank::InitializeGame(); }

}  // namespace crank
