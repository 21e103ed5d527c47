// The gameplay scene's dialogue panels, each a dimmed backdrop with a card, all hidden at start.
// Buttons call the level controller's public operations by name; showing and hiding panels
// around them is wired here.

#include "level/KVT_GameController.h"
#include "level/RewardedVideoOffer.h"
#include "menus/LevelStars.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/WidgetFactory.h"
#include "scenes/ControlsHelp.h"
#include "scenes/GamePlayParts.h"

namespace crank::scenes::gameplay {

namespace {

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kCard{0.09f, 0.12f, 0.2f, 1.0f};  // opaque: nothing under a dialog shows through its text
constexpr Color kBlue{0.16f, 0.55f, 0.95f, 1.0f};
constexpr Color kGreen{0.2f, 0.72f, 0.35f, 1.0f};
constexpr Color kGrey{0.35f, 0.38f, 0.45f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kRed{0.95f, 0.3f, 0.25f, 1.0f};
// Centred on the 1280 by 720 canvas: 390 + 500 + 390 across and 100 + 520 + 100 down. The builders
// below use fixed boxes laid out for this card, so moving it means moving them too.
constexpr CanvasBox kCardBox{390, 100, 500, 520};

// Builders hang their widgets on the card but store the root in the controller, so hiding a panel
// takes its backdrop away as well.
struct Dialog {
  GameObject& root;  // what is shown and hidden
  Transform* card;
};

// The root has no parent and is hidden before it is returned, so callers fill an inactive panel.
// The title follows the box: with the default card it lands at 390, 116 and is 500 wide.
// buildTrickHud looks up the child by the name "Card", so that name must stay.
Dialog dialog(Runtime& rt, const char* name, const char* title, Color titleColor, CanvasBox box = kCardBox) {
  GameObject& root = widgets::onLayer(widgets::panel(rt, nullptr, name, {0, 0, 1280, 720}, kDim), ScreenLayer::Dialog);
  GameObject& card = widgets::panel(rt, &root.transform(), "Card", box, kCard);
  widgets::label(rt, &card.transform(), "Title", {box.x, box.y + 16, box.w, 60}, title, 44.0f, titleColor);
  root.SetActive(false);
  return {root, &card.transform()};
}

// Panels are looked up through the controller when pressed, so a button may open a panel
// built after it (later panels draw on top).
void showOnClick(Button& button, KVT_GameController& gc, ObjectRef Game_Dialogues::*panel, bool on) {
  // The listener keeps the controller reference and a pointer to the field, not the panel, so it
  // reads whatever the field holds at press time. An empty controller or field makes it do
  // nothing.
  button.onClick.AddListener([controller = ComponentRef<KVT_GameController>(gc), panel, on] {
    if (KVT_GameController* c = controller.get())
      if (GameObject* p = (c->Game_Elements.*panel).get()) p->SetActive(on);
  });
}

// A null operation leaves the button without a controller call; such buttons get their effect from
// showOnClick. A button may have both, as Resume does.
Button& call(Runtime& rt, Transform* parent, const char* name, CanvasBox box, const char* caption, Color color,
             const char* operation) {
  Button& b = widgets::button(rt, parent, name, box, caption, color);
  if (operation) b.onClick.addCall({operation, {}});
  return b;
}

// A watch-a-video button: it chooses what the video grants, and the video, once watched to its
// end, hands the grant to the controller.
GameObject& videoOffer(Runtime& rt, Transform* parent, const char* name, CanvasBox box, const char* caption,
                       bool skip) {
  Button& b = widgets::button(rt, parent, name, box, caption, kGreen, 24.0f);
  // The grant is chosen at the press, as the text "true" for skipping the level or "false" for
  // doubling the reward, since the completion call below passes no argument to tell the two apart.
  b.onClick.addCall({"KVT_GameController.ShowVideo", {skip ? "true" : "false"}});
  b.gameObject().AddComponent<RewardedVideoOffer>().onCompleted.addCall(
      {"KVT_GameController.RewardedVideoCompleted", {}});
  return b.gameObject();
}

// The caption doubles as the label's object name, and the amount's object adds "Value" to it, as
// in "RewardValue". The amount comes back through the pointer reference, so each caller can store
// it in its own controller field. The columns run from 430 to 650 and from 650 to 850, inside the
// card's 390 to 890.
void rewardRow(Runtime& rt, Transform* parent, float y, const char* caption, Text*& value, float size, Color color) {
  widgets::label(rt, parent, caption, {430, y, 220, 40}, caption, size, color, TextAnchor::Left);
  value = &widgets::label(rt, parent, std::string(caption) + "Value", {650, y, 200, 40}, "0", size, color,
                          TextAnchor::Right);
}

// Two columns: the way on (resume, restart, help, leave) and the ride's rarer controls, which
// stay off the riding screen (the riding layer adds its checkpoint and camera buttons here).
void pauseMenu(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "PauseMenu", "PAUSED", Color::white(), {290, 90, 700, 560});
  gc.Game_Elements.PauseMenu = d.root;
  Button& resume = call(rt, d.card, "ResumeButton", {320, 190, 300, 64}, "Resume", kGreen, "KVT_GameController.ResumeGame");
  showOnClick(resume, gc, &Game_Dialogues::PauseMenu, false);
  FocusHint& resumeKeys = FocusHint::on(resume);
  resumeKeys.first = resumeKeys.back = resumeKeys.pause = true;
  call(rt, d.card, "RestartButton", {320, 274, 300, 64}, "Restart", kBlue, "KVT_GameController.RetryLevel");
  showOnClick(call(rt, d.card, "HelpButton", {320, 358, 300, 64}, "Help", kBlue, nullptr), gc,
              &Game_Dialogues::HelpScreen, true);
  showOnClick(call(rt, d.card, "MenuButton", {320, 442, 300, 64}, "Main Menu", kGrey, nullptr), gc,
              &Game_Dialogues::GameExit, true);

  // The press names the steering it switches to.
  Button& controls = widgets::button(rt, d.card, "ControlsButton", {660, 442, 300, 64}, "", kBlue, 24.0f);
  controls.onClick.addCall({"KVT_GameController.Change_Controls", {}});
  gc.controlsCaption = controls.gameObject().GetComponentInChildren<Text>(true);
  widgets::label(rt, d.card, "PauseHint", {320, 540, 640, 60},
                 "Ring the bell and sprint with the buttons at the top right and over the pedal.", 18.0f,
                 {0.75f, 0.8f, 0.9f, 1.0f});
}

void helpScreen(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "HelpScreen", "HOW TO RIDE", Color::white());
  gc.Game_Elements.HelpScreen = d.root;
  widgets::label(rt, d.card, "HelpText", {410, 176, 460, 104},
                 "PEDAL to ride, BRAKE to slow down, LEFT and RIGHT to lean. Reach the gates in order before "
                 "the clock runs out; the third fall ends the ride.",
                 19.0f);
  widgets::label(rt, d.card, "ControlsText", {410, 285, 460, 235}, kControlsHelp, 16.0f, {0.8f, 0.85f, 0.95f, 1.0f},
                 TextAnchor::Left);
  Button& close = call(rt, d.card, "CloseButton", {540, 530, 200, 60}, "Close", kBlue, nullptr);
  showOnClick(close, gc, &Game_Dialogues::HelpScreen, false);
  FocusHint::on(close).first = FocusHint::on(close).back = true;
}

void exitDialog(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "GameExit", "LEAVE THIS RIDE?", Color::white(), {440, 220, 400, 260});
  gc.Game_Elements.GameExit = d.root;
  widgets::label(rt, d.card, "ExitText", {460, 300, 360, 60}, "Your progress on this level is lost.", 22.0f);
  // The pause panel's Main Menu button only opens this question; the call that leaves the ride is
  // made here.
  call(rt, d.card, "YesButton", {470, 390, 160, 60}, "Leave", kRed, "KVT_GameController.MainMenu");
  Button& stay = call(rt, d.card, "NoButton", {650, 390, 160, 60}, "Stay", kGreen, nullptr);
  showOnClick(stay, gc, &Game_Dialogues::GameExit, false);
  FocusHint::on(stay).first = FocusHint::on(stay).back = true;
}

void resultButtons(Runtime& rt, Transform* card, bool withNext) {
  // Escape does what Menu does.
  FocusHint::on(call(rt, card, "MenuButton", {410, 540, 150, 60}, "Menu", kGrey, "KVT_GameController.MainMenu")).back = true;
  // Keys start on the way forward: the next level, else another try.
  Button& retry = call(rt, card, "RetryButton", {565, 540, 150, 60}, "Retry", kBlue, "KVT_GameController.RetryLevel");
  FocusHint::on(retry).first = !withNext;
  if (withNext)
    FocusHint::on(call(rt, card, "NextButton", {720, 540, 150, 60}, "Next", kGreen, "KVT_GameController.NextLevel")).first = true;
}

void levelComplete(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "LevelComplete", "LEVEL COMPLETE", kGold);
  gc.Game_Elements.LevelComplete = d.root;
  GameObject& stars = rt.CreateObject("Stars", d.card);
  for (CanvasBox b : {CanvasBox{470, 190, 100, 100}, CanvasBox{590, 175, 100, 100}, CanvasBox{710, 190, 100, 100}})
    widgets::picture(rt, &stars.transform(), "Star", b, "star", kGold);
  stars.SetActive(false);
  gc.Game_Elements.Stars_anim = stars;

  Text *coins = nullptr, *bonus = nullptr, *total = nullptr;
  // The rows leave room under the total for the trick line (see GamePlayTrickHud.cpp).
  rewardRow(rt, d.card, 300, "Reward", coins, 26.0f, Color::white());
  rewardRow(rt, d.card, 340, "Level bonus", bonus, 26.0f, Color::white());
  rewardRow(rt, d.card, 380, "Total", total, 32.0f, kGold);
  gc.coins = coins;
  gc.Bonus_Reward_Text = bonus;
  gc.total_Reward_Text = total;
  gc.double_reward_panel = videoOffer(rt, d.card, "DoubleReward", {470, 458, 340, 56}, "Double it! Watch a video", false);

  GameObject& ad = widgets::picture(rt, d.card, "IconAd", {826, 110, 54, 54}, "icon_ad").gameObject();
  ad.SetActive(false);
  gc.iconad = ad;
  resultButtons(rt, d.card, true);
}

// This panel offers no next level, so its row has no Next button and Retry takes the first focus.
void finalComplete(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "FinalComplete", "ALL LEVELS DONE!", kGold);
  gc.Game_Elements.FinalComplete = d.root;
  widgets::picture(rt, d.card, "Trophy", {580, 190, 120, 120}, "trophy", kGold);
  widgets::label(rt, d.card, "FinalText", {410, 330, 460, 60}, "Champion of the park!", 30.0f);
  gc.final_Reward_Text = widgets::label(rt, d.card, "FinalReward", {410, 390, 460, 60}, "", 30.0f, kGold);
  resultButtons(rt, d.card, false);
}

// The failed card names the cause, and Retry comes first, right under it. After the clock ran
// out a video can buy more time from the last checkpoint (the riding layer shows that row,
// ReviveLevel); a video can also skip the level; the menu is last.
void levelFailed(Runtime& rt, KVT_GameController& gc) {
  Dialog d = dialog(rt, "LevelFailed", "LEVEL FAILED", kRed);
  gc.Game_Elements.LevelFailed = d.root;
  GameObject& reason = rt.CreateObject("Reason", d.card);
  gc.Game_Elements.GameOverLogo = widgets::picture(rt, &reason.transform(), "GameOverLogo", {600, 178, 80, 80}, "");
  gc.Game_Elements.GameOverText = widgets::label(rt, &reason.transform(), "GameOverText", {410, 262, 460, 44}, "", 26.0f);
  reason.SetActive(false);
  gc.Game_Elements.ReasonObject = reason;

  Button& retry = call(rt, d.card, "RetryButton", {470, 316, 340, 62}, "Retry", kBlue, "KVT_GameController.RetryLevel");
  FocusHint::on(retry).first = true;

  GameObject& more = rt.CreateObject("ReviveLevel", d.card);
  widgets::label(rt, &more.transform(), "MoreTimeText", {410, 388, 460, 32},
                 "Or 30 more seconds from your last checkpoint:", 18.0f, {0.8f, 0.85f, 0.95f, 1.0f});
  Button& no = widgets::button(rt, &more.transform(), "NoThanksButton", {690, 424, 160, 50}, "No thanks", kGrey, 22.0f);
  no.onClick.addCall({"KVT_GameController.FailEvent", {}});
  no.onClick.AddListener([row = ObjectRef(more)] {
    if (GameObject* r = row.get()) r->SetActive(false);
  });
  more.SetActive(false);
  gc.Game_Elements.ReviveLevel = more;

  gc.skip_panel = videoOffer(rt, d.card, "SkipLevel", {470, 486, 340, 50}, "Skip level: watch a video", true);
  // Escape does what Menu does.
  FocusHint::on(call(rt, d.card, "MenuButton", {470, 548, 340, 50}, "Menu", kGrey, "KVT_GameController.MainMenu")).back = true;
}

// Does not use dialog(), because this screen has an opaque backdrop, no card or buttons, and its
// own layer.
void loadingScreen(Runtime& rt, KVT_GameController& gc) {
  GameObject& root = widgets::onLayer(
      widgets::panel(rt, nullptr, "LoadingScreen", {0, 0, 1280, 720}, {0.03f, 0.05f, 0.09f, 1.0f}), ScreenLayer::Loading);
  widgets::label(rt, &root.transform(), "LoadingText", {0, 280, 1280, 80}, "LOADING", 54.0f);
  gc.fillbar = widgets::progressBar(rt, &root.transform(), "fillbar", {340, 400, 600, 24}, kBlue);
  gc.progress_text = widgets::label(rt, &root.transform(), "progress_text", {340, 432, 600, 40}, "0%", 26.0f);
  root.SetActive(false);
  gc.Game_Elements.LoadingScreen = root;
}

}  // namespace

void buildPanels(Runtime& rt, KVT_GameController& gc) {
  levelComplete(rt, gc);
  // The stars of a completed ride go to the level grid.
  gc.gameObject().AddComponent<LevelStarsRecorder>().completed = [c = ComponentRef<KVT_GameController>(gc)]() {
    const KVT_GameController* g = c.get();
    return g && g->attemptOutcome() == KVT_GameController::Outcome::Completed
               ? std::optional<LevelStarsRecorder::Ride>({g->currentLevelNumber(), g->starsEarned()})
               : std::nullopt;
  };
  finalComplete(rt, gc);
  levelFailed(rt, gc);
  pauseMenu(rt, gc);
  helpScreen(rt, gc);
  exitDialog(rt, gc);
  loadingScreen(rt, gc);
}

}  // namespace crank::scenes::gameplay
