#pragma once
// Building blocks of the menu scenes: cards, labels, buttons, sliders, bars and the loading
// panel, placed in the 1280 x 720 canvas (origin top left) with the menus' colours.

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/widgets/UiEvent.h"
#include "platform/widgets/Widgets.h"

namespace crank {
class GameObject;
class Runtime;
class PanelSwitcher;
class Store_Manager;
}  // namespace crank

namespace crank::scenes::menu {

struct Rect {
  float x, y, w, h;
};

// The menus' palette.
inline constexpr Color kBackdrop{0.07f, 0.09f, 0.14f, 1.0f};
inline constexpr Color kCard{0.13f, 0.17f, 0.26f, 0.96f};
inline constexpr Color kCardDark{0.09f, 0.11f, 0.18f, 0.97f};
inline constexpr Color kAccent{0.98f, 0.55f, 0.1f, 1.0f};
inline constexpr Color kBlue{0.16f, 0.55f, 0.95f, 1.0f};
inline constexpr Color kGreen{0.2f, 0.72f, 0.35f, 1.0f};
inline constexpr Color kRed{0.85f, 0.25f, 0.25f, 1.0f};
inline constexpr Color kLocked{0.3f, 0.32f, 0.38f, 1.0f};
inline constexpr Color kInk{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr Color kMuted{0.65f, 0.7f, 0.8f, 1.0f};
inline constexpr Color kGold{1.0f, 0.82f, 0.2f, 1.0f};

GameObject& canvasRoot(Runtime& rt, const std::string& name);

// A menu screen: the canvas with its panel switcher, the backdrop (left out where a 3D view
// shows through) and the header bar.
struct MenuScreen {
  GameObject* canvas = nullptr;
  PanelSwitcher* panels = nullptr;
};
MenuScreen menuScreen(Runtime& rt, bool backdrop);
// The header's back button and title.
void headerTitle(Runtime& rt, GameObject& canvas, const std::string& title, const std::string& backOperation);
GameObject& group(Runtime& rt, const std::string& name, GameObject& parent, Rect r);
Image& card(Runtime& rt, const std::string& name, GameObject& parent, Rect r, Color color,
            const std::string& sprite = "panel_card");
Text& label(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& text,
            float size = 24.0f, Color color = kInk, TextAnchor anchor = TextAnchor::Center);
// A button with an image and, as its first child, its caption.
Button& button(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& caption,
               Color color, std::vector<OperationCall> calls = {}, float fontSize = 26.0f);
// A button drawn as an icon (the sprite's words pick the icon), without a caption.
Button& iconButton(Runtime& rt, const std::string& name, GameObject& parent, Rect r, const std::string& sprite,
                   Color color, std::vector<OperationCall> calls = {});
Slider& slider(Runtime& rt, const std::string& name, GameObject& parent, Rect r, float value);
// A rating or progress bar: the returned image's fill amount is the bar.
Image& bar(Runtime& rt, const std::string& name, GameObject& parent, Rect r, Color color);
// A coin balance card; returns its number label.
Text& coinCounter(Runtime& rt, const std::string& name, GameObject& parent, Rect r);
// The header's coin balance at the top right, with a "+" that opens the free-coins panel.
Text& headerCoins(Runtime& rt, GameObject& canvas, bool withAddButton);

struct LoadingPanel {
  GameObject* panel = nullptr;
  Slider* fillbar = nullptr;
  Text* progress = nullptr;
};
// The full-screen loading panel, hidden; covers every control once shown.
LoadingPanel loadingPanel(Runtime& rt, GameObject& parent, bool withProgress);

GameObject& menuCamera(Runtime& rt, Color background);

// Portrait phones: the screen's canvas fills them when they are tall enough for content this
// tall (see platform/widgets/PortraitPlace.h), and a widget's place there.
void fillsPortrait(const MenuScreen& screen, float contentHeight);
void portrait(GameObject& widget, Vec2 shift, Vec2 anchor = {0.0f, 0.0f}, Vec2 size = {0.0f, 0.0f});
void portrait(Component& widget, Vec2 shift, Vec2 anchor = {0.0f, 0.0f}, Vec2 size = {0.0f, 0.0f});

// A button's wiring: a public operation by name with its fixed arguments.
OperationCall call(std::string operation, std::vector<std::string> args = {});

// Keyboard and controller roles of a control: focused first when its screen or dialog opens,
// and pressed by Escape / B.
Selectable& focusFirst(Selectable& control);
Selectable& escapePresses(Selectable& control);

// A dimmed full-screen layer with a titled card: the menus' dialogues.
GameObject& dialogue(Runtime& rt, const std::string& name, GameObject& parent, Rect cardRect, const std::string& title);

// The hidden free-coins panel with its watch-video button (shown once a video is ready), its
// close button, and the Store_Manager that pays for the video.
struct FreeCoins {
  GameObject* panel = nullptr;
  Store_Manager* store = nullptr;
};
FreeCoins freeCoinsPanel(Runtime& rt, GameObject& parent);

}  // namespace crank::scenes::menu
