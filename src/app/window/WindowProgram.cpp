#include "app/window/WindowProgram.h"

#include <iostream>
#include <optional>

#include "app/headless/GameSession.h"
#include "app/headless/ScriptPlayer.h"
#include "app/window/CanvasLayout.h"
#include "app/window/FrameClock.h"
#include "app/window/GamepadInput.h"
#include "app/window/GlWindow.h"
#include "app/window/KeyboardInput.h"
#include "app/window/LinkOpener.h"
#include "app/window/MixerOutput.h"
#include "app/window/PointerInput.h"
#include "app/window/PointerRouter.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SoundPlayer.h"
#include "app/window/SpriteTextures.h"
#include "app/window/UiCanvas.h"
#include "app/window/WidgetPainter.h"
#include "platform/engine/Application.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/Log.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {
namespace {

std::optional<ScriptParse> readScript(const ProgramOptions& o) {
  if (o.script.empty()) return std::nullopt;
  return crank::app::readScript(o.script, std::cin);
}

class WindowRun {
 public:
  WindowRun(const ProgramOptions& o, const WindowHooks& hooks, GameSession& session, GlWindow& window)
      : o_(o), hooks_(hooks), rt_(session.runtime()), window_(window), router_(), painter_(ui_, router_, pictures_),
        sound_(mixer_), keyboard_(TouchInput::of(rt_)), gamepads_(TouchInput::of(rt_)) {}

  bool ready(std::string& why) const {
    if (!scene_.ok()) why = "the 3D renderer could not start";
    else if (!ui_.ok()) why = "the widget renderer could not start";
    return why.empty();
  }

  int run(std::optional<ScriptPlayer>& player);

 private:
  bool pollEvents();  // false when the window closes
  void draw(float dt);
  void saveScreenshot(const std::string& path);

  const ProgramOptions& o_;
  const WindowHooks& hooks_;
  Runtime& rt_;
  GlWindow& window_;
  SceneRenderer scene_;
  UiCanvas ui_;
  SpriteTextures pictures_;
  PointerRouter router_;
  WidgetPainter painter_;
  MixerOutput mixer_;
  SoundPlayer sound_;
  KeyboardInput keyboard_;
  GamepadInput gamepads_;
  PointerInput pointers_;
  bool screenshotWanted_ = false;
};

bool WindowRun::pollEvents() {
  int ww = 0, wh = 0;
  window_.windowSize(ww, wh);
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      keyboard_.releaseAll();
      pointers_.releaseAll();
    }
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat) {
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) screenshotWanted_ = true;
      keyboard_.key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      continue;
    }
    if (pointers_.handle(e, ww, wh)) continue;
    gamepads_.handle(e);
  }
  const CanvasFit fit = CanvasFit::forWindow(static_cast<float>(ww), static_cast<float>(wh));
  router_.update(rt_, CanvasLayout::collect(rt_), pointers_.takeFrame(fit));
  return open;
}

void WindowRun::draw(float dt) {
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  const auto items = CanvasLayout::collect(rt_);
  // Behind an opaque menu backdrop the 3D view would be drawn for nothing.
  if (CanvasLayout::coversCanvas(items))
    SceneRenderer::clear(dw, dh);
  else
    scene_.draw(rt_, dw, dh);
  const CanvasFit fit = CanvasFit::forWindow(static_cast<float>(dw), static_cast<float>(dh));
  ui_.frame(dt, dw, dh, [&](ImDrawList& dl) { painter_.paint(dl, items, fit); });
}

void WindowRun::saveScreenshot(const std::string& path) {
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  std::string error;
  if (Screenshot::capture(dw, dh, path, error))
    Log::message("Screenshot saved to " + path);
  else
    Log::error("Screenshot failed: " + error);
}

int WindowRun::run(std::optional<ScriptPlayer>& player) {
  const float fixedDt = hooks_.fixedDelta > 0.0f ? hooks_.fixedDelta : 1.0f / o_.fps;
  const bool realTime = !player && hooks_.fixedDelta <= 0.0f;
  const double limit = o_.maxSeconds ? *o_.maxSeconds : 1e18;
  FrameClock clock;
  const uint64_t startTicks = SDL_GetPerformanceCounter();
  double gameSeconds = 0.0;
  long long frame = 0;
  float dt = fixedDt;
  for (;;) {
    if (hooks_.beforeFrame && !hooks_.beforeFrame(rt_, window_.sdl(), frame)) break;
    if (player && !player->beforeFrame()) break;
    if (gameSeconds >= limit - 1e-9 || Application::quitRequested()) break;
    if (!pollEvents()) break;
    dt = realTime ? clock.tick() : fixedDt;
    rt_.step(dt);
    gameSeconds += dt;
    draw(dt);
    if (hooks_.afterDraw) hooks_.afterDraw(rt_, window_.sdl(), frame);
    if (screenshotWanted_) {
      screenshotWanted_ = false;
      saveScreenshot(Screenshot::nextPath());
    }
    sound_.update(rt_);
    window_.swap();
    ++frame;
    if (realTime) clock.pace(DisplaySettings::targetFrameRate());
  }
  if (!o_.screenshot.empty()) {
    // The last frame again, read before any swap.
    draw(dt);
    saveScreenshot(o_.screenshot);
  }
  sound_.stopAll();
  const double wall = static_cast<double>(SDL_GetPerformanceCounter() - startTicks) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
  if (frame > 0 && wall > 0)
    Log::message("Window: " + std::to_string(frame) + " frames in " + std::to_string(wall) + " s (" +
                 std::to_string(static_cast<int>(static_cast<double>(frame) / wall)) + " fps)");
  return player ? player->exitCode() : 0;
}

}  // namespace

int runWindow(const ProgramOptions& options) { return runWindow(options, WindowHooks{}); }

int runWindow(const ProgramOptions& o, const WindowHooks& hooks) {
  if (o.autoplay) {
    std::cerr << "--autoplay rides without a window; add --headless\n";
    return 2;
  }
  GameSession session(o);
  if (!session.ok()) {
    std::cerr << session.error() << "\n";
    return 2;
  }
  // After the session: calls are checked against the operations it registered.
  auto parsed = readScript(o);
  if (parsed && !parsed->ok()) {
    std::cerr << "script " << (o.script == "-" ? "<stdin>" : o.script) << ", " << parsed->error << "\n";
    return 2;
  }
  int exitCode = 0;
  {
    GlWindow window("Crankset", o.width, o.height, o.vsync);
    if (!window.ok()) {
      std::cerr << "The game window cannot open (" << window.error()
                << "). Without a display, run it with --headless.\n";
      return 1;
    }
    Log::message("Window: " + window.videoDriver() + " video, " + window.renderer());
    Runtime& rt = session.runtime();
    std::optional<ScriptPlayer> player;
    if (parsed) player.emplace(std::move(parsed->commands), rt, o.fps, std::cout, std::cerr);
    WindowRun run(o, hooks, session, window);
    std::string why;
    if (!run.ready(why)) {
      std::cerr << "The game window cannot draw: " << why << "\n";
      return 1;
    }
    if (hooks.started) hooks.started(rt, window.sdl());
    Application::setUrlOpener(&LinkOpener::open);
    exitCode = run.run(player);
    Application::setUrlOpener(nullptr);
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace crank::app
