/*
 * Makes the menus reachable by name from outside their scenes. One function registers controller
 * methods under a class name and a method name, the other adds a reporter that writes the game's
 * menu state as JSON. The name strings are independent of the member pointers beside them, so
 * renaming a method in C++ does not change the name callers use.
 */
#include "menus/MenusRegistration.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "menus/KVT_LevelSelection.h"
#include "menus/KVT_MainMenu.h"
#include "menus/KVT_PlayerSelection.h"
#include "menus/KVT_SplashScreen.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StateReport.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/widgets/Widgets.h"
#include "ui/PanelSwitcher.h"

namespace crank {

// Only member pointers are handed over, no objects, so none of the controllers has to exist when
// this runs.
void registerMenusOperations() {
  Operations::add("KVT_SplashScreen", "InitializeGame", &KVT_SplashScreen::InitializeGame);

  using M = KVT_MainMenu;
  const std::string m = "KVT_MainMenu";
  Operations::add(m, "PlayBtn", &M::PlayBtn);
  Operations::add(m, "SettingSliderSound", &M::SettingSliderSound);
  Operations::add(m, "Change_Controls", &M::Change_Controls);
  Operations::add(m, "ShowVideo", &M::ShowVideo);
  Operations::add(m, "RewardedVideoCompleted", &M::RewardedVideoCompleted);
  Operations::add(m, "UpdateCurrency", &M::UpdateCurrency);
  Operations::add(m, "ShowRateUs", &M::ShowRateUs);
  Operations::add(m, "MoreGames", &M::MoreGames);
  Operations::add(m, "Exit", &M::Exit);
  Operations::add(m, "ResetSaveData", &M::ResetSaveData);
  Operations::add(m, "ShowBanner", &M::ShowBanner);
  Operations::add(m, "ShowAds", &M::ShowAds);
  Operations::add(m, "toggle_music", &M::toggle_music);
  Operations::add(m, "InitializeGame", &M::InitializeGame);
  Operations::add(m, "InitializeUI", &M::InitializeUI);

  using L = KVT_LevelSelection;
  const std::string l = "KVT_LevelSelection";
  Operations::add(l, "Career_Mode_Selected", &L::Career_Mode_Selected);
  Operations::add(l, "Mega_Ramp_Mode_Selected", &L::Mega_Ramp_Mode_Selected);
  Operations::add(l, "Free_Stunts_Mode_Selected", &L::Free_Stunts_Mode_Selected);
  Operations::add(l, "PlayLevel", &L::PlayLevel);
  Operations::add(l, "Select_Env", &L::Select_Env);
  Operations::add(l, "BackBtn", &L::BackBtn);
  Operations::add(l, "ShowAds", &L::ShowAds);
  Operations::add(l, "CacheButtons", &L::CacheButtons);
  Operations::add(l, "LevelsInit", &L::LevelsInit);
  Operations::add(l, "InitializeGame", &L::InitializeGame);

  using P = KVT_PlayerSelection;
  const std::string p = "KVT_PlayerSelection";
  Operations::add(p, "Previous", &P::Previous);
  Operations::add(p, "Next", &P::Next);
  Operations::add(p, "Buy", &P::Buy);
  Operations::add(p, "PlayLevel", &P::PlayLevel);
  Operations::add(p, "BackBtn", &P::BackBtn);
  Operations::add(p, "ShowRateUs", &P::ShowRateUs);
  Operations::add(p, "GetPlayerInfo", &P::GetPlayerInfo);
  Operations::add(p, "CheckCoins", &P::CheckCoins);
}

namespace {

// Lists the interactable buttons by position, counted from 1: with the first and third of three
// open the result is [1, 3]. An empty list, or one with no open button, gives an empty array
// rather than null. The pointers are used unchecked, so the vectors must hold no null.
nlohmann::ordered_json openButtons(const std::vector<Button*>& buttons) {
  auto out = nlohmann::ordered_json::array();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->interactable) out.push_back(i + 1);
  return out;
}

}  // namespace

void registerMenusStateReporters() {
  // The reporter captures nothing and looks up its sources on each call, because the controllers
  // exist only while their scene does. An ordered_json object keeps insertion order, so the order
  // of the assignments below is the order of the keys in the report.
  StateReport::add("menus", [](Runtime& rt, nlohmann::ordered_json& j) {
    nlohmann::ordered_json m;
    const auto& gm = GameManager::Instance();
    m["mode"] = gm.CurrentMode;
    m["level"] = gm.CurrentLevel;
    m["bike"] = gm.CurrentPlayer;
    m["env"] = gm.current_env;
    m["volume"] = gm.volumeValue;
    m["controls"] = static_cast<int>(VehicleControlSettings::mobileController());
    // Without a save the keys of this block are left out altogether, so a reader must tell a
    // missing "coins" from a balance of 0.
    if (const auto& save = SaveData::Instance()) {
      m["coins"] = save->Coins;
      m["careerLevel"] = save->Level;
      m["megarampLevel"] = save->megaramp_level;
      m["musicOn"] = save->MusicOn;
      // These are roster indices counted from 0, unlike the button numbers from openButtons:
      // owning just the first bike gives [0].
      auto owned = nlohmann::ordered_json::array();
      for (int i = 0; i < SaveData::kPlayerCount; ++i)
        if (save->playerOwned(i)) owned.push_back(i);
      m["ownedBikes"] = std::move(owned);
    }
    if (auto* panels = rt.FindObjectOfType<PanelSwitcher>()) m["panels"] = panels->shownPanels();
    // Present only while a level selection is in the scene; the same holds for the panels above
    // and the bike keys below.
    if (auto* ls = rt.FindObjectOfType<KVT_LevelSelection>()) {
      m["careerOpen"] = openButtons(ls->careerButtons());
      m["megaRampOpen"] = openButtons(ls->megaRampButtons());
    }
    if (auto* ps = rt.FindObjectOfType<KVT_PlayerSelection>()) {
      m["shownBike"] = ps->shownBike();
      const Button* buy = ps->BuyBtn ? ps->BuyBtn->GetComponent<Button>() : nullptr;
      // A non-null buy implies that BuyBtn is set, so the dereference after it is covered. The
      // hierarchy check matters because a button under a hidden parent can still be marked
      // interactable.
      m["buyOpen"] = buy && ps->BuyBtn->activeInHierarchy() && buy->interactable;
    }
    j["menus"] = std::move(m);
  });
}

}  // namespace crank
