#include "app/headless/HeadlessProgram.h"

#include <iostream>
#include <optional>

#include "app/headless/GameSession.h"
#include "app/headless/ScriptPlayer.h"
#include "app/replay/ReplayRide.h"
#include "app/replay/RideKeeper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Operations.h"
#include "platform/engine/ProblemText.h"
#include "scenes/GameScenes.h"

namespace crank::app {

static AutoplayRunner g_autoplay = nullptr;
void setAutoplayRunner(AutoplayRunner runner) { g_autoplay = runner; }

int runHeadless(const ProgramOptions& o, std::istream& stdinStream, std::ostream& out,
                std::ostream& err) {
  if (!o.replay.empty()) return runReplay(o, out, err);
  if (o.autoplay) {
    if (!g_autoplay) {
      err << "--autoplay: this build has no riding bot\n";
      return 2;
    }
    return g_autoplay(o, out, err);
  }

  GameSession session(o);
  if (!session.ok()) {
    err << session.error() << "\n";
    return 2;
  }
  Runtime& rt = session.runtime();

  std::optional<ScriptPlayer> player;
  if (!o.script.empty()) {
    ScriptParse parsed = readScript(o.script, stdinStream);
    if (!parsed.ok()) {
      err << "script " << (o.script == "-" ? "<stdin>" : ProblemText::printable(o.script)) << ", " << parsed.error << "\n";
      return 2;
    }
    player.emplace(std::move(parsed.commands), rt, o.fps, out, err);
  }

  RideKeeper rides(rt);  // every ride of a level is kept for replays
  const float dt = 1.0f / o.fps;
  // Without a script the run needs an end: 60 s of frame time unless told otherwise.
  const double limit = o.maxSeconds ? *o.maxSeconds : (player ? 1e18 : 60.0);
  long long frames = 0;
  // The game's own quit (the main menu's Exit) ends the run at once, as closing the window does:
  // no further script line and no further frame.
  for (;;) {
    if (player && !player->beforeFrame()) break;
    if (Application::quitRequested()) return 0;
    if (static_cast<double>(frames) * dt >= limit - 1e-9) break;
    rides.beginFrame(dt);
    rt.step(dt);
    rides.endFrame();
    ++frames;
    if (Application::quitRequested()) return 0;
  }
  return player ? player->exitCode() : 0;
}

}  // namespace crank::app
