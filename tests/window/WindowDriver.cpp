/*
 * Queues scripted steps through chained calls, then plays them back frame by frame from the window
 * program's hooks. Building the script touches no runtime: the calls just append steps made of
 * waits, conditions and actions. During the run beforeFrame walks the queue with next_ and
 * waited_, and afterDraw serves a screenshot left in pendingShot_. Steps that need no more waiting
 * run in the same frame, so a check placed directly before an action still holds when it acts.
 */
#include "WindowDriver.h"

#include <algorithm>
#include <cctype>

#include "app/controls/CanvasLayout.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowEvents.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace crank::test {

static std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

WindowDriver& WindowDriver::when(const std::string& what, Condition cond, int timeoutFrames) {
  steps_.push_back({what, std::move(cond), timeoutFrames, nullptr, ""});
  return *this;
}

WindowDriver& WindowDriver::wait(int frames) {
  steps_.push_back({"wait " + std::to_string(frames) + " frames", nullptr, frames, nullptr, ""});
  return *this;
}

WindowDriver& WindowDriver::act(const std::string& what, Action action) {
  steps_.push_back({what, nullptr, 0, std::move(action), ""});
  return *this;
}

std::optional<Vec2> WindowDriver::centreOfText(Runtime& rt, const std::string& caption) {
  const auto items = app::CanvasLayout::collect(rt);
  // Walks backwards so that, of several matches, the one collected last wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* t = it->object->GetComponent<Text>();
    if (t && t->enabled() && it->alpha > 0.01f && lower(t->text) == lower(caption))
      return Vec2(it->rect.x + it->rect.w * 0.5f, it->rect.y + it->rect.h * 0.5f);
  }
  return std::nullopt;
}

WindowDriver& WindowDriver::click(const std::string& caption) {
  auto visible = [caption](Runtime& rt) { return centreOfText(rt, caption).has_value(); };
  when("a widget reading \"" + caption + "\"", visible);
  // A player takes a moment to see a new screen before clicking; so does the driver.
  wait(15);
  // The widget may vanish during the pause. Once this check passes, the click follows in the same
  // frame, which is why it can dereference centreOfText without a test.
  when("\"" + caption + "\" to stay on screen", visible, 1);
  return act("click \"" + caption + "\"", [caption](Runtime& rt, SDL_Window* w) {
    app::WindowEvents::click(w, *centreOfText(rt, caption));
  });
}

// The pause is queued whether or not the caption turns up, so with frames = 40 a miss costs 40 +
// 15 = 55 frames. The action then looks again and does nothing without a match.
WindowDriver& WindowDriver::clickIfShown(const std::string& caption, int frames) {
  steps_.push_back({"perhaps \"" + caption + "\"", [caption](Runtime& rt) { return centreOfText(rt, caption).has_value(); },
                    frames, nullptr, "", true});
  wait(15);
  return act("click \"" + caption + "\" if it shows", [caption](Runtime& rt, SDL_Window* w) {
    if (auto at = centreOfText(rt, caption)) app::WindowEvents::click(w, *at);
  });
}

WindowDriver& WindowDriver::clickAt(Vec2 p) {
  return act("click", [p](Runtime&, SDL_Window* w) { app::WindowEvents::click(w, p); });
}

WindowDriver& WindowDriver::key(const std::string& name, bool down) {
  return act("key " + name, [name, down](Runtime&, SDL_Window* w) { app::WindowEvents::key(w, name, down); });
}

WindowDriver& WindowDriver::press(const std::string& name) {
  wait(15);
  return act("press " + name, [name](Runtime&, SDL_Window* w) {
    app::WindowEvents::key(w, name, true);
    app::WindowEvents::key(w, name, false);
  });
}

WindowDriver& WindowDriver::finger(long long id, Vec2 p, bool down) {
  return act("finger", [id, p, down](Runtime&, SDL_Window* w) { app::WindowEvents::finger(w, id, p, down); });
}

WindowDriver& WindowDriver::screenshot(const std::string& path) {
  steps_.push_back({"screenshot " + path, nullptr, 0, nullptr, path});
  return *this;
}

WindowDriver::Condition WindowDriver::sceneIs(const std::string& name) const {
  return [name](Runtime& rt) { return rt.scenes().activeScene().name == name; };
}

// Returns true while the script needs more frames, false once it is done or has given up. A wait
// of 2 returns true on two calls and moves on in the third.
bool WindowDriver::beforeFrame(Runtime& rt, SDL_Window* window) {
  while (next_ < steps_.size()) {
    Step& s = steps_[next_];
    if (s.cond) {
      if (!s.cond(rt)) {
        // With a limit of 1, the second failed check gives up. next_ then stays on this step, so
        // finished() is false; an optional step falls through and the script goes on.
        if (++waited_ <= s.frames) return true;
        if (!s.optional) {
          error_ = "gave up waiting for " + s.what;
          return false;
        }
      }
    } else if (waited_ < s.frames) {
      ++waited_;
      return true;
    }
    if (s.action) s.action(rt, window);
    if (!s.screenshot.empty()) pendingShot_ = s.screenshot;
    // The step is closed before the return below, or the next frame would ask for the same shot
    // again.
    waited_ = 0;
    ++next_;
    if (!pendingShot_.empty()) return true;  // let this frame draw first
  }
  return false;
}

// The hooks hold a pointer to this driver, so it must outlive the run and must not move.
app::WindowHooks WindowDriver::hooks(float fixedDelta) {
  app::WindowHooks h;
  h.fixedDelta = fixedDelta;
  h.beforeFrame = [this](Runtime& rt, SDL_Window* w, long long) { return beforeFrame(rt, w); };
  h.afterDraw = [this](Runtime&, SDL_Window* w, long long) {
    if (pendingShot_.empty()) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(w, &width, &height);
    std::string why;
    // An earlier error is kept. A failed capture lets the script go on, but finished() will be
    // false.
    if (!app::Screenshot::capture(width, height, pendingShot_, why) && error_.empty()) error_ = why;
    pendingShot_.clear();
  };
  return h;
}

}  // namespace crank::test
