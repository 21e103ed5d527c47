#pragma once
// Plays a window run step by step, the way a player would: each step waits for its
// condition (or a number of frames), then acts through real window events: clicks on a
// widget found by its caption, keys by name, fingers. A step that waits too long fails the
// run with the step's description.
//
//   test::WindowDriver d;
//   d.when("main menu", d.sceneIs("MainMenu")).click("PLAY")
//    .when("level list", d.sceneIs("LevelSelection")).click("1")
//    .wait(30).key("UpArrow", true).wait(120).screenshot("ride.png");
//   runWindow(options, d.hooks());
//   EXPECT_TRUE(d.finished()) << d.error();

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/WindowProgram.h"
#include "platform/engine/Math.h"

namespace crank::test {

class WindowDriver {
 public:
  using Condition = std::function<bool(Runtime&)>;
  using Action = std::function<void(Runtime&, SDL_Window*)>;

  // Waits until cond holds (checked once per frame), at most timeoutFrames frames.
  WindowDriver& when(const std::string& what, Condition cond, int timeoutFrames = 600);
  WindowDriver& wait(int frames);
  WindowDriver& act(const std::string& what, Action action);
  // Clicks the centre of the topmost active widget whose text is `caption` (any case), a
  // quarter of a second after it shows.
  WindowDriver& click(const std::string& caption);
  // The same if such a widget shows within `frames` frames; otherwise goes on without it.
  WindowDriver& clickIfShown(const std::string& caption, int frames);
  WindowDriver& clickAt(Vec2 canvasPoint);
  WindowDriver& key(const std::string& name, bool down);
  // A key pressed and let go, a moment after the step before: a player's tap.
  WindowDriver& press(const std::string& name);
  WindowDriver& finger(long long id, Vec2 canvasPoint, bool down);
  // Reads the back buffer of the frame drawn after this step into a PNG.
  WindowDriver& screenshot(const std::string& path);

  Condition sceneIs(const std::string& name) const;
  static std::optional<Vec2> centreOfText(Runtime& rt, const std::string& caption);

  app::WindowHooks hooks(float fixedDelta = 1.0f / 60.0f);
  bool finished() const { return next_ >= steps_.size() && error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  struct Step {
    std::string what;
    Condition cond;  // null: just wait `frames`
    int frames = 0;
    Action action;
    std::string screenshot;
    bool optional = false;  // a condition that does not come true skips the step
  };
  bool beforeFrame(Runtime& rt, SDL_Window* window);

  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  std::string pendingShot_;
  std::string error_;
};

}  // namespace crank::test
