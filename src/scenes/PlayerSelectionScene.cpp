/*
 * Builds the bike showroom in one pass: camera and floor, a turning parent with one model per
 * roster entry, then the canvas with ratings, paging arrows, buy and ride buttons, dialogues and
 * the loading panel. One KVT_PlayerSelection component ties it together: it receives pointers to
 * the widgets, while the buttons reach it through operation names given as text. It is created
 * before the canvas because the later steps store their widgets in it. The dialogues and overlay
 * panels are registered by name with the panel switcher at the end.
 */
#include <string>

#include "menus/BikeRoster.h"
#include "menus/KVT_PlayerSelection.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/FocusHint.h"
#include "platform/render/MeshRenderer.h"
#include "riding/ObjectRotator.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneBuilders.h"
#include "services/Store_Manager.h"
#include "ui/PanelSwitcher.h"

namespace crank::scenes {

using namespace menu;

namespace {

// A showroom model: the roster's bike as the ride builds it, with its name on screen.
GameObject& bikeModel(Runtime& rt, GameObject& showroom, const RosterBike& entry, int index) {
  BikeDesign design;
  // Numbered from zero, so the third roster entry becomes Bike_2.
  design.name = "Bike_" + std::to_string(index);
  design.style = entry.style;
  design.frameColor = entry.frameColor;
  design.accentColor = entry.accentColor;
  GameObject& bike = *BikeBuilder::buildModel(rt, design, &showroom.transform()).root;
  // Upright, the name goes under the bike, over the buy button.
  portrait(label(rt, "BikeName", bike, {400, 560, 480, 50}, entry.Name, 36.0f, kInk), {-240, -240},
           {0, 1});
  return bike;
}

// Rects are in canvas units, not relative to the box: x 60 lies 20 inside a card that starts at
// 40. The bar is 20 high beside a 32 high title, so y + 6 leaves 6 above and 6 below it. barOut
// refers to the controller's own pointer, which the row fills in directly.
void statRow(Runtime& rt, GameObject& box, const char* name, float y, Image*& barOut) {
  label(rt, std::string(name) + "_title", box, {60, y, 150, 32}, name, 20.0f, kMuted, TextAnchor::Left);
  barOut = &bar(rt, std::string(name) + "_Bar", box, {200, y + 6, 160, 20}, kAccent);
}

}  // namespace

void buildPlayerSelection(Runtime& rt) {
  auto& cam = menuCamera(rt, {0.12f, 0.14f, 0.2f, 1.0f});
  cam.transform().setLocalPosition({0.0f, 1.5f, -3.6f});
  cam.transform().setLocalEulerAngles({12.0f, 0.0f, 0.0f});
  cam.GetComponent<Camera>()->farClip = 12.0f;  // the stage and nothing beyond: sharp shadows on it

  auto& floor = rt.CreateObject("ShowroomFloor");
  auto& floorMesh = floor.AddComponent<MeshRenderer>();
  floorMesh.shape = MeshShape::Box;
  floorMesh.size = {3.0f, 0.1f, 3.0f};
  // Half the 0.1 thickness down, so that the top face lies at y = 0.
  floorMesh.offset = {0.0f, -0.05f, 0.0f};
  floorMesh.color = {0.22f, 0.24f, 0.3f, 1.0f};

  // One rotator on the shared parent turns all the bikes, so the models need none of their own.
  auto& showroom = rt.CreateObject("players");
  auto& spin = showroom.AddComponent<ObjectRotator>();
  spin.RotateAxis = Axis::Y;
  spin.RotarSpeed = 25.0f;

  auto& controller = rt.CreateObject("PlayerSelectionController");
  auto& ps = controller.AddComponent<KVT_PlayerSelection>();
  const auto roster = BikeRoster::load();
  for (size_t i = 0; i < roster.size(); ++i) {
    // Players keeps the roster's order and pairs each bike's data with its model. An empty roster
    // adds nothing, and the rest of the scene is still built.
    ps.Players.push_back({roster[i], &bikeModel(rt, showroom, roster[i], static_cast<int>(i))});
  }

  const MenuScreen screen = menuScreen(rt, false);  // the showroom shows through
  auto& canvas = *screen.canvas;
  auto& panels = *screen.panels;
  headerTitle(rt, canvas, "PICK YOUR BIKE", "KVT_PlayerSelection.BackBtn");
  // The first of two balance labels in this list; the free-coins panel's counter joins it further
  // down.
  ps.coins.push_back(&headerCoins(rt, canvas, true));
  // Upright: the ratings over the bike, the paging arrows at its sides, buy and ride below.
  fillsPortrait(screen, 1300);

  auto& stats = card(rt, "StatsCard", canvas, {40, 140, 340, 220}, kCard).gameObject();
  portrait(stats, {190, -30});
  label(rt, "StatsTitle", stats, {40, 150, 340, 36}, "RATINGS", 24.0f, kAccent);
  statRow(rt, stats, "Speed", 196, ps.Selection_UI.Speed_Bar);
  statRow(rt, stats, "Handling", 236, ps.Selection_UI.Handling_Bar);
  statRow(rt, stats, "Acceleration", 276, ps.Selection_UI.Acceleration_Bar);
  statRow(rt, stats, "Race", 316, ps.Selection_UI.Race_Bar);

  // The arrows end and begin 140 from the canvas centre at x 640: this one spans 420 to 500, the
  // next one 780 to 860.
  ps.Selection_UI.PrevBtn = &iconButton(rt, "PrevBtn", canvas, {420, 300, 80, 100}, "btn_prev", kCard, {call("KVT_PlayerSelection.Previous")});
  ps.Selection_UI.NextBtn = &iconButton(rt, "NextBtn", canvas, {780, 300, 80, 100}, "btn_next", kCard, {call("KVT_PlayerSelection.Next")});
  // The arrow keys page the bikes wherever the focus is.
  portrait(*ps.Selection_UI.PrevBtn, {-400, 0}, {0, 0.5f});
  portrait(*ps.Selection_UI.NextBtn, {-80, 0}, {0, 0.5f});
  FocusHint::on(*ps.Selection_UI.PrevBtn).pageLeft = true;
  FocusHint::on(*ps.Selection_UI.NextBtn).pageRight = true;

  // The buy button's first child is its price.
  auto& buy = group(rt, "BuyBtn", canvas, {900, 480, 340, 90});
  // Put together by hand because button() would make the caption the first child.
  auto& buyImage = buy.AddComponent<Image>();
  buyImage.color = kGreen;
  buyImage.sprite = "button_card";
  // A click here only opens the question; the purchase itself is called by the dialogue's Buy
  // button.
  buy.AddComponent<Button>().onClick.addCall(call("PanelSwitcher.Show", {"BuyConfirm"}));
  // Has to be created before BuyCaption, or the caption would take the first child's place.
  label(rt, "Price", buy, {1010, 480, 200, 90}, "0", 34.0f, kGold, TextAnchor::Left);
  label(rt, "BuyCaption", buy, {920, 480, 90, 90}, "BUY", 30.0f, kInk, TextAnchor::Left);
  ps.BuyBtn = &buy;
  // The shift of -670 moves x from 900 to 230, where the ratings card also lands (40 + 190). Both
  // are 340 wide, as is the ride button, so the three line up when upright.
  portrait(buy, {-670, -90}, {0, 1});

  ps.Selection_UI.PlayBtn = &button(rt, "PlayBtn", canvas, {900, 590, 340, 100}, "RIDE", kAccent, {call("KVT_PlayerSelection.PlayLevel")}, 44.0f);
  focusFirst(*ps.Selection_UI.PlayBtn);
  portrait(*ps.Selection_UI.PlayBtn, {-670, -95}, {0, 1});
  portrait(button(rt, "RateUsBtn", canvas, {40, 630, 200, 56}, "Rate us", kBlue, {call("KVT_PlayerSelection.ShowRateUs")}, 22.0f),
           {260, -20}, {0, 1});

  // Coins go only after a second yes.
  auto& confirm = dialogue(rt, "BuyConfirm", canvas, {390, 220, 500, 280}, "BUY THIS BIKE?");
  ps.buy_question = &label(rt, "BuyQuestion", confirm, {410, 300, 460, 80}, "", 24.0f, kInk);
  focusFirst(button(rt, "BuyYes", confirm, {420, 410, 210, 64}, "Buy", kGreen,
                    {call("PanelSwitcher.Hide", {"BuyConfirm"}), call("KVT_PlayerSelection.Buy")}));
  // Escape or B lands on this button, which calls nothing but Hide, so backing out leaves the
  // coins alone.
  escapePresses(button(rt, "BuyNo", confirm, {650, 410, 210, 64}, "Not now", kLocked, {call("PanelSwitcher.Hide", {"BuyConfirm"})}, 24.0f));
  confirm.SetActive(false);

  auto& congrats = dialogue(rt, "congrats_screen", canvas, {390, 220, 500, 280}, "NEW BIKE!");
  label(rt, "CongratsText", congrats, {410, 310, 460, 70}, "It is yours. Take it for a ride.", 24.0f, kInk);
  auto& great = button(rt, "CongratsOk", congrats, {540, 410, 200, 64}, "Great", kGreen, {call("PanelSwitcher.Hide", {"congrats_screen"})});
  // The dialogue's only button takes both roles, so confirm and back close it alike.
  escapePresses(focusFirst(great));
  // The new bike is ready: the keys go on to RIDE.
  great.onClick.AddListener([play = ComponentRef<Button>(*ps.Selection_UI.PlayBtn)] {
    // The reference is resolved at the click, not when the scene is built; if it gives null, the
    // focus is left as it is.
    if (Button* b = play.get()) FocusHint::take(*b);
  });
  congrats.SetActive(false);
  ps.congrats_screen = &congrats;

  FreeCoins freeCoins = freeCoinsPanel(rt, canvas);
  // Linked here because freeCoinsPanel takes just a runtime and a parent and cannot know this
  // scene's controller.
  freeCoins.store->player_selection = &ps;
  ps.coins.push_back(&coinCounter(rt, "coins_store", *freeCoins.panel, {535, 220, 210, 52}));

  LoadingPanel loading = loadingPanel(rt, canvas, true);
  ps.Selection_UI.LoadingScreen = loading.panel;
  ps.Selection_UI.FillBar = loading.fillbar;
  ps.Selection_UI.progress_text = loading.progress;
  ps.players = &showroom;
  ps.PreviousScene = Scenes::LevelSelection;
  ps.NextScene = Scenes::GamePlay;
  ps.LoadingSequence = false;  // the ride loads at once

  // These names must match the text in the Show and Hide calls above; the compiler cannot check
  // that link.
  panels.add("BuyConfirm", confirm);
  panels.add("congrats_screen", congrats);
  panels.add("FreeCoinsPanel", *freeCoins.panel);
  panels.add("LoadingScreen", *loading.panel);
}

}  // namespace crank::scenes
