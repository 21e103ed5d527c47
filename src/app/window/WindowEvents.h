#pragma once
// Pushes input into the window's event queue as a player would make it: clicks at canvas
// positions, keys by the game's names. Tests and demo drivers use it to play the game
// through the same path as real devices.

#include <string>

#include <SDL.h>

#include "platform/engine/Math.h"

namespace crank::app {

class WindowEvents {
 public:
  // Mouse move, press and release of the left button at a point of the 1280 x 720 canvas.
  static void click(SDL_Window* window, Vec2 canvasPoint);
  static void mouseButton(SDL_Window* window, Vec2 canvasPoint, bool down);
  // A finger touching or leaving the screen at a canvas point.
  static void finger(SDL_Window* window, SDL_FingerID id, Vec2 canvasPoint, bool down);
  // Key down or up by its game name ("Space", "F", "UpArrow"); false if no key has that name.
  static bool key(SDL_Window* window, const std::string& name, bool down);
};

}  // namespace crank::app
