#include "app/window/WindowProgram.h"

#include <imgui.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/CanvasLayout.h"
#include "app/controls/InputMode.h"
#include "app/controls/KeyboardControls.h"
#include "app/controls/MenuNavigation.h"
#include "app/headless/GameSession.h"
#include "app/headless/ScriptPlayer.h"
#include "app/replay/ReplayRide.h"
#include "app/replay/RideKeeper.h"
#include "app/window/FrameClock.h"
#include "app/window/GlWindow.h"
#include "app/window/LeakReportPins.h"
#include "app/window/LinkOpener.h"
#include "app/window/ReplayViewer.h"
#include "app/window/ScreenReport.h"
#include "app/window/Screenshot.h"
#include "app/window/audio/MixerOutput.h"
#include "app/window/audio/SoundPlayer.h"
#include "app/window/gl/GlApi.h"
#include "app/window/input/GamepadInput.h"
#include "app/window/input/GamepadMap.h"
#include "app/window/input/KeyboardMap.h"
#include "app/window/input/PointerInput.h"
#include "app/window/input/RumbleFeedback.h"
#include "app/window/input/TiltInput.h"
#include "app/window/render/SceneRenderer.h"
#include "app/window/render/SceneTarget.h"
#include "app/window/render/SceneView.h"
#include "app/window/ui/FrameTimeOverlay.h"
#include "app/window/ui/KeyHintStrip.h"
#include "app/window/ui/PointerRouter.h"
#include "app/window/ui/SpriteTextures.h"
#include "app/window/ui/UiCanvas.h"
#include "app/window/ui/UiCoverage.h"
#include "app/window/ui/WidgetPainter.h"
#include "core/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {
namespace {

std::optional<ScriptParse> readScript(const ProgramOptions& o) {
  if (o.script.empty()) return std::nullopt;
  return crank::app::readScript(o.script, std::cin);
}

// Returns once the renderer has painted all that was sent, for F3's split. A page's finish()
// does not wait for the GPU process; reading a pixel back does.
void waitForRenderer() {
  if (!gl::kEmbedded) {
    glFinish();
    return;
  }
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

class WindowRun {
 public:
  WindowRun(const ProgramOptions& o, const WindowHooks& hooks, GameSession& session,
            GlWindow& window)
      : o_(o),
        hooks_(hooks),
        rt_(session.runtime()),
        window_(window),
        router_(),
        painter_(ui_, router_, pictures_),
        sound_(mixer_),
        keys_(rt_),
        gamepads_(TouchInput::of(rt_)) {}

  // A run's own graphics choice (--graphics) beats the player's setting without changing it.
  void chooseGraphics(const std::string& choice) {
    if (!choice.empty()) scene_.setQuality(choice == "low" ? GraphicsLevel::Low : GraphicsLevel::High);
  }

  bool ready(std::string& why) const {
    if (!scene_.ok()) why = "the 3D renderer could not start";
    else if (!ui_.ok()) why = "the widget renderer could not start";
    return why.empty();
  }

  // The run one frame per call: begin once, then frame() until it says the run is over
  // (the desktop calls it in a loop, the browser from its frame callback), then finish once.
  // The keyboard a script's keys go through: the window's own, put in charge by them.
  KeyboardControls& scriptKeys() {
    keys_.onScriptKey = [this] {
      if (!pointers_.anyDown()) mode_.used(InputMode::Device::Keyboard);
    };
    return keys_;
  }
  void begin(std::optional<ScriptPlayer>& player);
  bool frame();
  int finish();
  // Plays a recorded ride instead of taking the player's input (before begin).
  void watch(RidePlayback& playback) { viewer_.emplace(playback); }
  // F3's lines, one after the other (whether it shows or not: the split is true while it shows).
  std::string frameTimes() const {
    std::string out;
    for (const std::string& line : overlay_.lines()) out += (out.empty() ? "" : " | ") + line;
    return out;
  }

 private:
  bool pollEvents();  // false when the window closes
  bool pollReplayEvents();  // the same while a recorded ride plays: only the viewer's keys
  // Keys and controller buttons that work the menus, or pause and dismiss tips in a ride;
  // true when the event was used up there.
  bool navigate(const SDL_Event& e, std::vector<WidgetItem>& items);
  void keyEvent(const SDL_KeyboardEvent& k, std::vector<WidgetItem>& items);
  void draw(float dt);
  // A replay's side or free camera: the game's camera is lent for the frame and put back, so
  // the ride itself never sees it moved.
  void drawFromViewersCamera();
  void showFrame();  // swaps in the frame drawn last, if it waits for its swap
  void step(float dt);  // the game's frame, timed for the frame-time display
  void saveScreenshot(const std::string& path);

  const ProgramOptions& o_;
  const WindowHooks& hooks_;
  Runtime& rt_;
  GlWindow& window_;
  SceneRenderer scene_;
  SceneTarget sceneTarget_;
  UiCanvas ui_;
  SpriteTextures pictures_;
  PointerRouter router_;
  WidgetPainter painter_;
  MixerOutput mixer_;
  SoundPlayer sound_;
  KeyboardControls keys_;  // the keyboard and the menus' focus, shared with the script's keys
  GamepadInput gamepads_;
  PointerInput pointers_;
  InputMode mode_;
  MenuNavigation& nav_ = keys_.navigation();
  RumbleFeedback rumble_;
  TiltInput tilt_{rt_};
  Vec2 canvas_{kCanvasWidth, kCanvasHeight};  // the canvas at the window's shape, in canvas units
  FrameTimeOverlay overlay_;
  FrameTimes times_;
  double uiPixelsSum_ = 0.0;  // over the whole run, for its closing log line
  bool swapPending_ = false;
  bool screenshotWanted_ = false;
  bool widgets_ = true;

  // Every ride of a level is kept for replays; or a kept one is being watched.
  std::unique_ptr<RideKeeper> rides_;
  std::optional<ReplayViewer> viewer_;
  std::string shownTitle_;

  // Between frames.
  std::optional<ScriptPlayer>* player_ = nullptr;
  float fixedDt_ = 0.0f;
  bool realTime_ = true;
  double limit_ = 1e18;
  FrameClock clock_;
  uint64_t startTicks_ = 0;
  uint64_t frameStart_ = 0;
  double gameSeconds_ = 0.0;
  long long frame_ = 0;
  float dt_ = 0.0f;
};

bool WindowRun::navigate(const SDL_Event& e, std::vector<WidgetItem>& items) {
  std::optional<NavIntent> intent;
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    mode_.used(InputMode::Device::Controller);
    intent = GamepadMap::intentOf(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    // While riding B is a stunt; the keyboard's Escape pauses instead.
    if (intent == NavIntent::Back && MenuNavigation::riding(items)) intent.reset();
  } else if (e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value) > 16000) {
    mode_.used(InputMode::Device::Controller);
  } else if ((e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
             e.type == SDL_FINGERDOWN) {
    mode_.used(InputMode::Device::Pointer);
  }
  if (!intent || !nav_.apply(items, *intent)) return false;
  items = CanvasLayout::collect(rt_, canvas_);  // a press may open or close a panel
  return true;
}

void WindowRun::keyEvent(const SDL_KeyboardEvent& k, std::vector<WidgetItem>& items) {
  const bool down = k.type == SDL_KEYDOWN;
  const SDL_Keycode code = k.keysym.sym;
  if (down) {
    // A thumb still on a touch button keeps the buttons on screen.
    if (!pointers_.anyDown()) mode_.used(InputMode::Device::Keyboard);
    if (k.repeat) {
      // a held key's repeats only step the menus' focus
    } else if (code == SDLK_h) {
      mode_.toggleHints();
    } else if (code == SDLK_F12) {
      screenshotWanted_ = true;
    } else if (code == SDLK_F3) {
      overlay_.toggle();
      return;
    }
    if (code == SDLK_AC_BACK) {  // a phone's back key has no name: it only goes back
      if (!k.repeat && nav_.apply(items, NavIntent::Back))
        items = CanvasLayout::collect(rt_, canvas_);
      return;
    }
  }
  keys_.key(KeyboardMap::nameOf(code), down, (k.keysym.mod & KMOD_SHIFT) != 0, k.repeat != 0, items,
            canvas_);
}

bool WindowRun::pollEvents() {
  int ww = 0, wh = 0;
  window_.windowSize(ww, wh);
  SDL_Event e;
  bool open = true;
  const CanvasFit fit = CanvasLayout::fitFor(rt_, static_cast<float>(ww), static_cast<float>(wh));
  canvas_ = fit.size();
  auto items = CanvasLayout::collect(rt_, canvas_);
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      keys_.keyboard().releaseAll();
      pointers_.releaseAll();
    }
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
      keyEvent(e.key, items);
      continue;
    }
    if (navigate(e, items)) continue;
    if (pointers_.handle(e, ww, wh)) continue;
    gamepads_.handle(e);
  }
  router_.update(rt_, mode_.shown(CanvasLayout::collect(rt_, fit.size())), pointers_.takeFrame(fit));
  return open;
}

void WindowRun::drawFromViewersCamera() {
  Camera* camera = SceneView::activeCamera(rt_);
  const BikePose bike = bikePoseOf(rt_);
  if (!camera || bike == BikePose{}) {
    draw(dt_);
    return;
  }
  Transform& t = camera->transform();
  const Vec3 keptAt = t.position();
  const Quat keptTurn = t.rotation();
  Vec3 at;
  Quat turn;
  viewer_->look({bike[0], bike[1], bike[2]}, Quat(bike[3], bike[4], bike[5], bike[6]), dt_, at,
                turn);
  t.setPositionAndRotation(at, turn);
  draw(dt_);
  t.setPositionAndRotation(keptAt, keptTurn);
}

bool WindowRun::pollReplayEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
    if (viewer_->key(e.key) || e.type != SDL_KEYDOWN || e.key.repeat) continue;
    if (e.key.keysym.sym == SDLK_F12) screenshotWanted_ = true;
    if (e.key.keysym.sym == SDLK_F3) overlay_.toggle();
  }
  if (const std::string title = viewer_->title(); title != shownTitle_) {
    SDL_SetWindowTitle(window_.sdl(), title.c_str());
    shownTitle_ = title;
  }
  return open && !viewer_->ended();
}

double secondsSince(uint64_t ticks) {
  return static_cast<double>(SDL_GetPerformanceCounter() - ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowRun::step(float dt) {
  const PhysicsWorld* world = PhysicsWorld::find(rt_);
  const double physicsBefore = world ? world->busySeconds() : 0.0;
  const uint64_t start = SDL_GetPerformanceCounter();
  rt_.step(dt);
  // A scene change makes a new world: read whichever is there now.
  world = PhysicsWorld::find(rt_);
  const double physics = world ? std::max(0.0, world->busySeconds() - physicsBefore) : 0.0;
  times_.physics = physics;
  times_.logic = std::max(0.0, secondsSince(start) - physics);
  rumble_.update(rt_, gamepads_);
  tilt_.update(rt_);
}

void WindowRun::draw(float dt) {
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  const CanvasFit fit = CanvasLayout::fitFor(rt_, static_cast<float>(dw), static_cast<float>(dh));
  const auto all = CanvasLayout::collect(rt_, fit.size());
  const auto items = mode_.shown(all);
  // While the frame times show, each part waits for the GPU so that its time is its own.
  const bool timed = overlay_.visible();
  // First what to draw, worked out from the game alone: the renderer may still be painting
  // the last frame meanwhile, whose swap waits until this is done.
  uint64_t start = SDL_GetPerformanceCounter();
  // Behind an opaque menu backdrop the 3D view would be drawn for nothing.
  const bool drewScene = !CanvasLayout::coversCanvas(items, fit.size());
  // The 3D view's box: the whole window, or in a portrait one the landscape view in its
  // letterbox, whose bars stay black for the turn-your-device hint. Where the target draws
  // it at fewer pixels, it is drawn from the target's corner and stretched over the box.
  const int boxY = fit.portrait ? static_cast<int>(fit.offsetY + 0.5f) : 0;
  const int boxH = fit.portrait ? static_cast<int>(kCanvasHeight * fit.scale + 0.5f) : dh;
  const float scale = SceneTarget::scaleFor(dw, boxH, scene_.highQuality());
  const int sceneW = std::max(1, static_cast<int>(static_cast<float>(dw) * scale + 0.5f));
  const int sceneH = std::max(1, static_cast<int>(static_cast<float>(boxH) * scale + 0.5f));
  const bool scaled = scale < 1.0f;
  if (drewScene) scene_.prepare(rt_, sceneW, sceneH, 0, scaled ? 0 : boxY);
  const double scenePlan = secondsSince(start);
  start = SDL_GetPerformanceCounter();
  nav_.refresh(all);
  painter_.setFocused(mode_.focusShown() ? nav_.focused() : 0);
  const bool riding = MenuNavigation::riding(all);
  const bool hints = mode_.keysInCharge() && mode_.hintsWanted() && riding;
  const char* menuHint = mode_.focusShown() && !riding ? KeyHintStrip::menuText(nav_.sliderFocus(all)) : nullptr;
  ui_.build(dt, dw, dh, [&](ImDrawList& dl) {
    if (widgets_) {
      painter_.paint(dl, items, fit);
      if (hints) KeyHintStrip::paint(dl, ui_, fit, KeyHintStrip::textFor(mode_.last()));
      if (menuHint) KeyHintStrip::paint(dl, ui_, fit, menuHint, true);
    }
    const float size = std::max(14.0f, static_cast<float>(dh) / 45.0f);
    overlay_.paint(dl, ui_.font(size), size);
  });
  const double uiPlan = secondsSince(start);

  showFrame();
  start = SDL_GetPerformanceCounter();
  if (!drewScene || fit.portrait) SceneRenderer::clear(dw, dh);
  if (drewScene && scaled) {
    sceneTarget_.begin(sceneW, sceneH);
    scene_.submit();
    sceneTarget_.blitTo(0, boxY, dw, boxH);
  } else if (drewScene) {
    scene_.submit();
  }
  // No flush between the 3D view and the UI: sending the UI takes the renderer's threads
  // hardly longer than waking them would, so both are painted in the one flush below.
  if (timed) waitForRenderer();
  times_.scene = scenePlan + secondsSince(start);
  const RenderStats stats = drewScene ? scene_.stats() : RenderStats{};
  rt_.service<RenderStats>() = stats;  // for tests and tools that watch the renderer
  times_.sceneDrawCalls = stats.drawCalls;
  times_.sceneTriangles = stats.triangles;
  start = SDL_GetPerformanceCounter();
  ui_.render();
  // Flushed too, so that the UI is painted while the next frame is worked out.
  if (timed)
    waitForRenderer();
  else
    gl::flushEarly();
  times_.ui = uiPlan + secondsSince(start);
  times_.uiDrawCalls = times_.uiTriangles = 0;
  if (const ImDrawData* data = ImGui::GetDrawData()) {
    for (int i = 0; i < data->CmdListsCount; ++i) times_.uiDrawCalls += data->CmdLists[i]->CmdBuffer.Size;
    times_.uiTriangles = data->TotalIdxCount / 3;
    times_.uiPixels = uiCoveredPixels(*data);
  }
}

void WindowRun::showFrame() {
  if (!swapPending_) return;
  swapPending_ = false;
  window_.swap();
}

// An empty path is F12's: a new file in the data directory.
void WindowRun::saveScreenshot(const std::string& chosen) {
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  std::string error, path = chosen;
  if (chosen.empty() ? Screenshot::captureNew(dw, dh, path, error) : Screenshot::capture(dw, dh, path, error))
    Log::message("Screenshot saved to " + path);
  else
    Log::error("Screenshot failed: " + error);
}

void WindowRun::begin(std::optional<ScriptPlayer>& player) {
  player_ = &player;
  fixedDt_ = hooks_.fixedDelta > 0.0f ? hooks_.fixedDelta : 1.0f / o_.fps;
  realTime_ = !player && hooks_.fixedDelta <= 0.0f;
  limit_ = o_.maxSeconds ? *o_.maxSeconds : 1e18;
  clock_ = FrameClock();
  startTicks_ = frameStart_ = SDL_GetPerformanceCounter();
  dt_ = fixedDt_;
  if (!viewer_) rides_ = std::make_unique<RideKeeper>(rt_);
}

bool WindowRun::frame() {
  std::optional<ScriptPlayer>& player = *player_;
  if (hooks_.beforeFrame && !hooks_.beforeFrame(rt_, window_.sdl(), frame_)) return false;
  if (player && !player->beforeFrame()) return false;
  if (gameSeconds_ >= limit_ - 1e-9 || Application::quitRequested()) return false;
  if (!(viewer_ ? pollReplayEvents() : pollEvents())) return false;
  dt_ = realTime_ ? clock_.tick() : fixedDt_;
  if (viewer_) {
    const float realDt = dt_;
    viewer_->advance(realDt, realTime_, [this](float recorded) { step(recorded); });
  } else {
    rides_->beginFrame(dt_);
    step(dt_);
    rides_->endFrame();
  }
  gameSeconds_ += dt_;
  widgets_ = !hooks_.widgetsShown || hooks_.widgetsShown(frame_);
  if (viewer_ && viewer_->view() != ReplayViewer::View::Follow)
    drawFromViewersCamera();
  else
    draw(dt_);
  if (hooks_.afterDraw) hooks_.afterDraw(rt_, window_.sdl(), frame_);
  if (screenshotWanted_) {
    screenshotWanted_ = false;
    saveScreenshot({});
  }
  sound_.update(rt_);
  // Without vsync the swap waits for the renderer's threads to finish painting: left for
  // the next frame, it waits while that frame's input, game step and plan are worked out.
  // With vsync it waits for the screen instead, and goes now.
  swapPending_ = true;
  if (o_.vsync) showFrame();
  times_.frame = secondsSince(frameStart_);
  frameStart_ = SDL_GetPerformanceCounter();
  overlay_.record(times_);
  uiPixelsSum_ += times_.uiPixels;
  ++frame_;
  // The browser calls each frame at the screen's pace itself.
  if (realTime_ && !gl::kEmbedded) {
    // A frame with time to spare shows before the wait, not after it.
    const int fps = DisplaySettings::targetFrameRate();
    if (clock_.wouldWait(fps)) showFrame();
    clock_.pace(fps);
  }
  return true;
}

int WindowRun::finish() {
  if (!o_.screenshot.empty()) {
    // The last frame again, read before any swap.
    draw(dt_);
    saveScreenshot(o_.screenshot);
  }
  showFrame();
  sound_.stopAll();
  const double wall = secondsSince(startTicks_);
  if (frame_ > 0 && wall > 0)
    Log::message(
        "Window: " + std::to_string(frame_) + " frames in " + std::to_string(wall) + " s (" +
        std::to_string(static_cast<int>(static_cast<double>(frame_) / wall)) + " fps), widgets " +
        std::to_string(uiPixelsSum_ / static_cast<double>(frame_) / 1e6) + "M pixels a frame");
  const std::optional<ScriptPlayer>& player = *player_;
  return player ? player->exitCode() : 0;
}

// Everything a window run owns. The browser calls its frames after runWindow has returned,
// so it is kept on the heap; members go in reverse order: the run, then the window, then the
// session and its data-directory lock.
struct OpenRun {
  OpenRun(const ProgramOptions& o, const WindowHooks& h, std::optional<PreparedReplay> r)
      : replay(std::move(r)),
        options(replay ? replay->sessionOptions : o),
        hooks(h),
        session(options, [this](Runtime& rt) {
          if (replay) replay->chooseInGame();
          if (hooks.prepare) hooks.prepare(rt);
        }) {}
  std::optional<PreparedReplay> replay;  // its data folder outlives the session
  ProgramOptions options;
  WindowHooks hooks;
  GameSession session;
  std::unique_ptr<RidePlayback> playback;
  std::optional<GlWindow> window;
  std::optional<ScriptPlayer> player;
  std::optional<WindowRun> run;
};

// Null when the run cannot start; exitCode then says why.
std::unique_ptr<OpenRun> openRun(const ProgramOptions& o, const WindowHooks& hooks, int& exitCode) {
  if (o.autoplay) {
    std::cerr << "--autoplay rides without a window; add --headless\n";
    exitCode = 2;
    return nullptr;
  }
  std::optional<PreparedReplay> replay;
  if (!o.replay.empty()) {
    replay.emplace(prepareReplay(o));
    if (!replay->ok()) {
      std::cerr << replay->error << "\n";
      exitCode = 2;
      return nullptr;
    }
  }
  auto open = std::make_unique<OpenRun>(o, hooks, std::move(replay));
  if (!open->session.ok()) {
    std::cerr << open->session.error() << "\n";
    exitCode = 2;
    return nullptr;
  }
  // After the session: calls are checked against the operations it registered.
  auto parsed = readScript(open->options);
  if (parsed && !parsed->ok()) {
    std::cerr << "script " << (o.script == "-" ? "<stdin>" : o.script) << ", " << parsed->error << "\n";
    exitCode = 2;
    return nullptr;
  }
  GlWindow& window = open->window.emplace("Crankset", o.width, o.height, o.vsync);
  if (!window.ok()) {
    std::cerr << "The game window cannot open (" << window.error()
              << "). Without a display, run it with --headless.\n";
    exitCode = 1;
    return nullptr;
  }
  Log::message("Window: " + window.videoDriver() + " video, " + window.renderer());
  keepSystemLibrariesForLeakReport();
  Runtime& rt = open->session.runtime();
  WindowRun& run = open->run.emplace(open->options, open->hooks, open->session, window);
  if (parsed)
    open->player.emplace(std::move(parsed->commands), rt, o.fps, std::cout, std::cerr,
                         &run.scriptKeys());
  run.chooseGraphics(o.graphics);
  std::string why;
  if (!run.ready(why)) {
    std::cerr << "The game window cannot draw: " << why << "\n";
    exitCode = 1;
    return nullptr;
  }
  if (open->replay) {
    open->playback = open->replay->start(rt);
    run.watch(*open->playback);
  }
  if (hooks.started) hooks.started(rt, window.sdl());
  Application::setUrlOpener(&LinkOpener::open);
  run.begin(open->player);
  return open;
}

int closeRun(std::unique_ptr<OpenRun> open) {
  const int exitCode = open->run->finish();
  Application::setUrlOpener(nullptr);
  open.reset();
  SDL_Quit();
  return exitCode;
}

#ifdef __EMSCRIPTEN__
OpenRun* browserRun = nullptr;

void browserFrame(void* arg) {
  auto* open = static_cast<OpenRun*>(arg);
  if (open->run->frame()) return;
  emscripten_cancel_main_loop();
  browserRun = nullptr;
  const int exitCode = closeRun(std::unique_ptr<OpenRun>(open));
  Log::message("The game ended (exit code " + std::to_string(exitCode) + ")");
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's view of the screen, for the browser test: see ScreenReport.h.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crankset_screen() {
  static std::string report;
  report = "{}";
  if (browserRun) {
    int w = 0, h = 0;
    browserRun->window->windowSize(w, h);
    report = screenReport(browserRun->session.runtime(), w, h);
  }
  return report.c_str();
}

// F3's figures, for the browser test to read beside its own frame count.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crankset_frame_times() {
  static std::string line;
  line = browserRun ? browserRun->run->frameTimes() : "";
  return line.c_str();
}
#endif

int runWindow(const ProgramOptions& options) { return runWindow(options, WindowHooks{}); }

int runWindow(const ProgramOptions& o, const WindowHooks& hooks) {
  int exitCode = 0;
  std::unique_ptr<OpenRun> open = openRun(o, hooks, exitCode);
  if (!open) return exitCode;
#ifdef __EMSCRIPTEN__
  // One frame per animation frame of the page; the run lives on after main returns.
  browserRun = open.release();
  emscripten_set_main_loop_arg(&browserFrame, browserRun, 0, false);
  return 0;
#else
  while (open->run->frame()) {
  }
  return closeRun(std::move(open));
#endif
}

}  // namespace crank::app
