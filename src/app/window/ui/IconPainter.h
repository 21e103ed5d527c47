#pragma once
// Simple vector icons for sprite names the game uses without a picture: arrows for the
// steering, pedal and brake, restart, pause, play, home, settings, sound, lock, star, coin,
// close, next/back, a crashed bike for game over, a trophy, a video badge, a tick, a
// handlebar bell (quiet or ringing), a sprint and a clock. The name's words decide ("touch_left", "btn_pause", "icon-lock").

#include <string>

#include <imgui.h>

namespace crank::app {

enum class Icon { None, Left, Right, Up, Down, ChevronLeft, ChevronRight, ChevronUp, ChevronDown,
                  Restart, Pause, Play, Home, Settings, Sound, Lock, Star, Coin, Close, Reverse, ReverseOn,
                  GameOver, Trophy, Ad, Check, Bell, BellRinging, Sprint, Clock };

class IconPainter {
 public:
  static Icon iconOf(const std::string& sprite);
  // Draws the icon centred in a box of the given size.
  static void draw(ImDrawList& dl, Icon icon, ImVec2 centre, float size, ImU32 color);
};

}  // namespace crank::app
