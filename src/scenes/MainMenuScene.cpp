/*
 * Builds the main menu from one controller object, which carries the menu, reward, promotion and
 * offer components, and one canvas with the button column, the cards and the pop-up panels.
 * Controller and canvas come first, because the helpers hang widgets on them and store pointers to
 * those widgets in the components. Buttons mostly reach the logic through operation names such as
 * KVT_MainMenu.PlayBtn. Pop-ups are shown and hidden by the names registered with the
 * PanelSwitcher at the end.
 */
#include <string>

#include "core/GhostFile.h"
#include "menus/ClaimFeedback.h"
#include "menus/KVT_MainMenu.h"
#include "platform/audio/Audio.h"
#include "platform/calendar/RewardCalendarPanel.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/widgets/WidgetFactory.h"
#include "scenes/ControlsHelp.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneBuilders.h"
#include "services/IntegrationDailyRewards.h"
#include "services/IntegrationTimedRewards.h"
#include "services/KVT_CrossPromotion.h"
#include "services/KVT_OfferWall.h"
#include "ui/PanelSwitcher.h"

namespace crank::scenes {

using namespace menu;

namespace {

// Flips the graphics setting between High and Low; the caption says what is on.
void graphicsButton(Runtime& rt, GameObject& box, Rect r) {
  // Reads the setting anew at each call, so the same lambda gives the first caption and the one
  // after a press.
  auto caption = [] { return "Graphics: " + GraphicsQuality::name(GraphicsQuality::current()); };
  auto& b = button(rt, "GraphicsQuality", box, r, caption(), kBlue, {}, 18.0f);
  // button() makes its caption label as the first child, which is how the text is found here.
  Text* text = b.transform().children().front()->gameObject().GetComponent<Text>();
  // Captured by value, since the locals of this function are gone by the time a press comes.
  b.onClick.AddListener([text, caption] {
    // Anything other than High goes to High, so a press always ends on one of the two levels.
    GraphicsQuality::set(GraphicsQuality::current() == GraphicsLevel::High ? GraphicsLevel::Low : GraphicsLevel::High);
    if (text) text->text = caption();
  });
}

// Shows or hides the ghost of a level's best ride in later rides; the caption says which.
void ghostsButton(Runtime& rt, GameObject& box, Rect r) {
  auto caption = [] {
    return std::string("Ghost of your best ride: ") + (GhostSetting::shown() ? "On" : "Off");
  };
  auto& b = button(rt, "GhostsSetting", box, r, caption(), kBlue, {}, 18.0f);
  Text* text = b.transform().children().front()->gameObject().GetComponent<Text>();
  b.onClick.AddListener([text, caption] {
    // The new value is set before caption() reads it back; in the other order the button would
    // keep the old word.
    GhostSetting::set(!GhostSetting::shown());
    if (text) text->text = caption();
  });
}

// Besides building the card, this fills the menu component's pointers to the volume slider, the
// three control pictures and the music toggle.
void settingsCard(Runtime& rt, GameObject& canvas, KVT_MainMenu& menu) {
  auto& box = card(rt, "SettingsCard", canvas, {460, 120, 380, 384}, kCard).gameObject();
  portrait(box, {-250, 430});
  label(rt, "SettingsTitle", box, {460, 132, 380, 40}, "SETTINGS", 28.0f, kAccent);
  label(rt, "VolumeTitle", box, {485, 180, 200, 30}, "Volume", 22.0f, kMuted, TextAnchor::Left);
  // The start value 0.8 belongs with the "80%" text below; change both together.
  menu.soundSlider = &slider(rt, "soundSlider", box, {485, 212, 250, 36}, 0.8f);
  // A child of the slider, though it sits to its right: the slider ends at 485 + 250 = 735 and the
  // text starts at 745.
  label(rt, "VolumeValue", menu.soundSlider->gameObject(), {745, 210, 75, 40}, "80%", 22.0f, kInk);

  label(rt, "ControlsTitle", box, {485, 262, 300, 30}, "Controls", 22.0f, kMuted, TextAnchor::Left);
  const char* names[] = {"Buttons", "Wheel", "Tilt"};
  // Addresses of the menu's own pointers, so that the loop can fill them. The order must match the
  // names above: "Tilt" is index 2 and its picture goes to control3.
  Image** images[] = {&menu.control1, &menu.control2, &menu.control3};
  for (int i = 0; i < 3; ++i) {
    // The object names count from 1 but the operation's argument from 0, so control1 sends "0".
    // The buttons start at x 485, 600 and 715, and the last ends at 820, inside the card's right
    // edge at 840.
    auto& b = button(rt, std::string("control") + std::to_string(i + 1), box, {485.0f + i * 115.0f, 296, 105, 54},
                     names[i], Color::white(), {call("KVT_MainMenu.Change_Controls", {std::to_string(i)})}, 20.0f);
    // button() takes no caption colour, so the dark text for the white button is set on its label
    // afterwards.
    b.transform().children().front()->gameObject().GetComponent<Text>()->color = {0.1f, 0.12f, 0.18f, 1.0f};
    *images[i] = b.gameObject().GetComponent<Image>();
  }

  label(rt, "MusicTitle", box, {545, 372, 90, 44}, "Music", 22.0f, kMuted, TextAnchor::Left);
  auto& musicObj = group(rt, "toggle_music", box, {485, 372, 48, 44});
  auto& musicImage = musicObj.AddComponent<Image>();
  menu.music_on = {"music_on", kGreen};
  menu.music_off = {"music_off", kLocked};
  menu.music_on.applyTo(&musicImage);
  auto& toggle = musicObj.AddComponent<Toggle>();
  // Operations take their arguments as strings, so the bool is passed on as "true" or "false". The
  // runtime is asked for when the toggle changes, not captured while building.
  toggle.onValueChanged.AddListener([](bool on) {
    Operations::call(Runtime::current(), "KVT_MainMenu.toggle_music", {on ? "true" : "false"});
  });
  menu.musicToggle = &toggle;
  graphicsButton(rt, box, {640, 372, 180, 44});
  ghostsButton(rt, box, {485, 428, 335, 40});
}

// The calendar component sits on the card itself, while the claim feedback sits on the controller.
// The balance is the header's coin text, which has to exist already.
void rewardsCard(Runtime& rt, GameObject& canvas, GameObject& controller, Text& balance) {
  auto& box = card(rt, "DailyRewards", canvas, {880, 120, 360, 330}, kCard).gameObject();
  portrait(box, {-660, 780});
  auto& panel = box.AddComponent<RewardCalendarPanel>();
  label(rt, "RewardsTitle", box, {880, 132, 360, 40}, "DAILY REWARDS", 28.0f, kAccent);
  for (int i = 0; i < 7; ++i) {
    // Four days fill the upper row and three the lower one, which starts half a step further right
    // to sit centred: 898 + 41 = 939. Day 5 (i = 4) opens the lower row at 939, 262.
    const float x = i < 4 ? 898.0f + i * 82.0f : 939.0f + (i - 4) * 82.0f;
    const float y = i < 4 ? 180.0f : 262.0f;
    auto& day = card(rt, "Day" + std::to_string(i + 1), box, {x, y, 76, 76}, panel.cardColor, "day_card");
    // Card and label are pushed in the same pass, so an index means the same day in both lists.
    panel.dayCards.push_back(&day);
    panel.dayLabels.push_back(&label(rt, "Day" + std::to_string(i + 1) + "_label", day.gameObject(), {x, y, 76, 76}, "", 15.0f));
  }
  panel.dailyButton = &button(rt, "ClaimDaily", box, {898, 348, 160, 48}, "Claim", kGreen, {call("RewardCalendarPanel.ClaimDaily")}, 18.0f);
  panel.dailyLabel = panel.dailyButton->transform().children().front()->gameObject().GetComponent<Text>();
  panel.timedButton = &button(rt, "ClaimTimed", box, {1066, 348, 160, 48}, "Bonus", kBlue, {call("RewardCalendarPanel.ClaimTimed")}, 16.0f);
  panel.timedLabel = panel.timedButton->transform().children().front()->gameObject().GetComponent<Text>();
  auto& hint = label(rt, "RewardsHint", box, {880, 404, 360, 36}, "Days 4 and 5 unlock a new bike", 16.0f, kMuted);
  // A claim says what it paid, and the balance counts up to it.
  auto& feedback = controller.AddComponent<ClaimFeedback>();
  feedback.coins = &balance;
  // Starts empty because it lies over almost the same spot as the hint; with text in both they
  // would overlap. The feedback therefore gets both.
  feedback.note = &label(rt, "ClaimPaid", box, {880, 400, 360, 40}, "", 24.0f, kGold);
  feedback.hint = &hint.gameObject();
}

// The whole panel is one button that opens the promoted game. Banner and frame are two layouts for
// the same rect inside it, and the component gets pointers to the parts of both.
void crossPromotion(Runtime& rt, GameObject& canvas, GameObject& controller) {
  auto& promo = controller.AddComponent<KVT_CrossPromotion>();
  promo.EnabePromotion = true;
  promo.Developr = Developers::CranksetStudio;
  promo.PromoType = Promo::Banner;
  promo.RepeatRate = 5.0f;
  auto& panel = button(rt, "PromotionPanel", canvas, {880, 470, 360, 110}, "", kCardDark, {call("KVT_CrossPromotion.OpenPromoGame")});
  panel.gameObject().GetComponent<Image>()->sprite = "promo_panel";
  promo.PromotionPanel = &panel.gameObject();
  portrait(panel, {-660, 780});
  auto& banner = group(rt, "BannerPanel", panel.gameObject(), {880, 470, 360, 110});
  promo.BannerPanel = &banner;
  // Until the first game comes up (a second in), a play mark stands in for its icon.
  promo.Icon_banner = &card(rt, "Icon_banner", banner, {892, 480, 90, 90}, Color::white(), "icon_play");
  // Icons are pictures; a child keeps the painter from writing the resource name on the card.
  rt.CreateObject("Icon_banner_art", &promo.Icon_banner->transform());
  promo.Name_banner = &label(rt, "Name_banner", banner, {995, 482, 235, 48}, "More games", 22.0f, kInk, TextAnchor::Left);
  label(rt, "PromoHint", banner, {995, 528, 235, 36}, "Tap to see it in the store", 16.0f, kMuted, TextAnchor::Left);
  auto& frame = group(rt, "FramePanel", panel.gameObject(), {880, 470, 360, 110});
  promo.FramePanel = &frame;
  promo.Icon_frame = &card(rt, "Icon_frame", frame, {1010, 475, 100, 100}, Color::white(), "icon_play");
  rt.CreateObject("Icon_frame_art", &promo.Icon_frame->transform());
  // Only the banner starts active; both at once would draw over each other.
  frame.SetActive(false);
}

}  // namespace

// Widgets are built before the pointers to them are handed on, and the panels are registered last,
// once all of them exist.
void buildMainMenu(Runtime& rt) {
  menuCamera(rt, kBackdrop);
  auto& controller = rt.CreateObject("MainMenuController");
  auto& menu = controller.AddComponent<KVT_MainMenu>();
  controller.AddComponent<IntegrationDailyRewards>();
  controller.AddComponent<IntegrationTimedRewards>();
  auto& music = controller.AddComponent<AudioSource>();
  music.clip = {"menu_music", 60.0f};
  music.loop = true;

  const MenuScreen screen = menuScreen(rt, true);
  auto& canvas = *screen.canvas;
  auto& panels = *screen.panels;
  widgets::anchor(label(rt, "Title", canvas, {40, 14, 460, 68}, "CRANKSET", 56.0f, kAccent, TextAnchor::Left).gameObject(),
                  anchors::kTopLeft);
  // Has to come before rewardsCard, which receives this text through *menu.coins.
  menu.coins = &headerCoins(rt, canvas, true);
  fillsPortrait(screen, 1400);

  // The order counts: the lines below pick PLAY as index 0 and Exit as index 5, so a button put in
  // between shifts them.
  Button* column[] = {
      &button(rt, "PlayBtn", canvas, {60, 130, 360, 116}, "PLAY", kAccent, {call("KVT_MainMenu.PlayBtn")}, 46.0f),
      &button(rt, "FreeCoinsBtn", canvas, {60, 262, 360, 62}, "FREE COINS", kGreen, {call("PanelSwitcher.Show", {"FreeCoinsPanel"})}),
      &button(rt, "RateUsBtn", canvas, {60, 340, 175, 56}, "Rate us", kBlue, {call("KVT_MainMenu.ShowRateUs")}, 22.0f),
      &button(rt, "MoreGamesBtn", canvas, {245, 340, 175, 56}, "More games", kBlue, {call("KVT_MainMenu.MoreGames")}, 22.0f),
      &button(rt, "HelpBtn", canvas, {60, 410, 175, 56}, "Help", kCard, {call("PanelSwitcher.Show", {"HelpScreen"})}, 22.0f),
      &button(rt, "ExitBtn", canvas, {245, 410, 175, 56}, "Exit", kRed, {call("PanelSwitcher.Show", {"ExitDialogue"})}, 22.0f),
      &button(rt, "ResetBtn", canvas, {60, 480, 360, 48}, "Reset progress", kLocked, {call("PanelSwitcher.Show", {"ResetDialogue"})}, 20.0f)};
  focusFirst(*column[0]);
  // On the plain menu, going back opens the exit dialogue instead of quitting at once.
  escapePresses(*column[5]);
  // Upright, the cards stack under this column, all in the middle.
  for (Button* b : column) portrait(*b, {160, 0});

  settingsCard(rt, canvas, menu);
  rewardsCard(rt, canvas, controller, *menu.coins);
  crossPromotion(rt, canvas, controller);
  portrait(label(rt, "Footer", canvas, {0, 680, 1280, 30}, "Pedal, jump, flip: finish every level before the clock runs out.", 16.0f, kMuted),
           {0, 0}, {0, 1});

  auto& offerWall = card(rt, "OfferWall", canvas, {340, 160, 600, 400}, kCard).gameObject();
  controller.AddComponent<KVT_OfferWall>().OfferWall = &offerWall;

  auto& help = dialogue(rt, "HelpScreen", canvas, {290, 130, 700, 460}, "HOW TO RIDE");
  label(rt, "HelpText", help, {330, 190, 620, 110},
        "Pedal and brake with the up and down controls, steer left and right, and lean your weight to land "
        "jumps. Reach the finish points in order before the clock runs out. Falling off costs a checkpoint "
        "restart; the third fall ends the attempt.",
        19.0f, kInk);
  label(rt, "ControlsText", help, {330, 305, 620, 195}, kControlsHelp, 16.0f, kMuted, TextAnchor::Left);
  // Both helpers return the control they are given, so the calls nest and this one button takes
  // the first focus and the back action.
  escapePresses(focusFirst(button(rt, "HelpClose", help, {540, 510, 200, 56}, "Got it", kAccent, {call("PanelSwitcher.Hide", {"HelpScreen"})})));
  menu.HelpScreen = &help;

  auto& exit = dialogue(rt, "ExitDialogue", canvas, {390, 230, 500, 260}, "LEAVE THE GAME?");
  button(rt, "ExitYes", exit, {420, 390, 210, 64}, "Quit", kRed, {call("KVT_MainMenu.Exit")});
  // The harmless choice has both the first focus and the back action, so a hasty press keeps the
  // player in the game. The reset dialogue does the same with Cancel.
  escapePresses(focusFirst(button(rt, "ExitNo", exit, {650, 390, 210, 64}, "Keep riding", kGreen, {call("PanelSwitcher.Hide", {"ExitDialogue"})}, 22.0f)));
  label(rt, "ExitText", exit, {390, 300, 500, 70}, "Your progress is saved.", 22.0f, kMuted);
  menu.ExitDialogue = &exit;

  auto& reset = dialogue(rt, "ResetDialogue", canvas, {390, 230, 500, 260}, "RESET PROGRESS?");
  label(rt, "ResetText", reset, {410, 296, 460, 80}, "All levels, coins and bikes start over.", 22.0f, kMuted);
  // The reset is listed before the currency update, so that the coin text is refreshed from the
  // new state, and the dialogue closes last.
  button(rt, "ResetYes", reset, {420, 390, 210, 64}, "Reset", kRed,
         {call("KVT_MainMenu.ResetSaveData"), call("KVT_MainMenu.UpdateCurrency"), call("PanelSwitcher.Hide", {"ResetDialogue"})});
  escapePresses(focusFirst(button(rt, "ResetNo", reset, {650, 390, 210, 64}, "Cancel", kBlue, {call("PanelSwitcher.Hide", {"ResetDialogue"})})));
  // Hidden here, since the menu component gets no pointer to this dialogue as it does for help and
  // exit.
  reset.SetActive(false);

  GameObject& freeCoins = *freeCoinsPanel(rt, canvas).panel;
  // A second coin counter, inside the panel. It fits between the title, which ends at 150 + 18 +
  // 50 = 218, and the text that starts at 290.
  menu.coins_store = &coinCounter(rt, "coins_store", freeCoins, {535, 220, 210, 52});
  menu.FreeCoinsPanel = &freeCoins;

  // With false the panel has no fill bar and no percentage, so only the panel itself is handed on.
  LoadingPanel loading = loadingPanel(rt, canvas, false);
  menu.LoadingScreen = loading.panel;

  menu.NextScene = Scenes::LevelSelection;
  menu.SequenceID = AdPlacement::MainMenu;
  // The text in freeCoinsPanel names the same amount in words the player reads; keep the two
  // equal.
  menu.free_coins_amount = 1000;

  // These names must match the strings that the buttons pass to PanelSwitcher.Show and Hide,
  // letter for letter.
  panels.add("HelpScreen", help);
  panels.add("ExitDialogue", exit);
  panels.add("ResetDialogue", reset);
  panels.add("FreeCoinsPanel", freeCoins);
  panels.add("OfferWall", offerWall);
  panels.add("LoadingScreen", *loading.panel);
}

}  // namespace crank::scenes
