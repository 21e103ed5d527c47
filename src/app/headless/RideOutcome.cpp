/*
 * Reads how a ride stands from the level's result panels and the bike's transform, and words the
 * result as one line of text. A caller gathers the end, times and coins into a RideSummary and
 * hands it to outcomeLine, which formats the clock through clockText. Nothing is kept between
 * calls.
 */
#include "app/headless/RideOutcome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/KVT_GameController.h"
#include "level/LevelDefinition.h"
#include "platform/engine/Runtime.h"
#include "riding/GamePlayManager.h"

namespace crank::app {

namespace {
// An empty panel reference counts as not shown, so it never decides the ride's end.
bool shown(const ObjectRef& panel) { return panel.get() && panel->activeInHierarchy(); }
}  // namespace

RideEnd rideEndOf(const KVT_GameController& gc) {
  // Completion is tested first, so it wins if the failed panel is visible too.
  if (shown(gc.Game_Elements.LevelComplete) || shown(gc.Game_Elements.FinalComplete))
    return RideEnd::Completed;
  if (shown(gc.Game_Elements.LevelFailed)) return RideEnd::Failed;
  return RideEnd::Riding;
}

BikePose bikePoseOf(Runtime& rt) {
  auto* m = rt.FindObjectOfType<GamePlayManager>();
  GameObject* bike = m ? m->PlayerBike() : nullptr;
  if (!bike) return {};
  const Vec3 p = bike->transform().position();
  const Quat q = bike->transform().rotation();
  return {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
}

std::string rideLevelName(int mode, int index, const LevelDefinition* def) {
  return std::string(gameModeName(static_cast<GameMode>(mode))) + " level " +
         std::to_string(index) + (def && !def->title.empty() ? " \"" + def->title + "\"" : "");
}

std::string clockText(float seconds) {
  // Rounds up, so 102.3 s gives 103 and reads 01:43, and 00:00 appears only when no time is left;
  // a negative clock is clamped to 0.
  const int s = std::max(0, static_cast<int>(std::ceil(seconds)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  return buf;
}

std::string outcomeLine(const RideSummary& s) {
  // snprintf cuts the line at 239 characters, so a very long title costs the end of the line.
  char buf[240];
  const char* name = s.levelName.c_str();
  if (s.end == RideEnd::Completed)
    std::snprintf(
        buf, sizeof buf,
        "Outcome: completed %s in %.1f s, %s left on the clock, %d revives, coins %d -> %d", name,
        s.seconds, clockText(s.clockLeft).c_str(), s.revives, s.coinsBefore, s.coinsAfter);
  else if (s.end == RideEnd::Failed)
    std::snprintf(buf, sizeof buf, "Outcome: failed %s after %.1f s (%d revives, clock %s)", name,
                  s.seconds, s.revives, clockText(s.clockLeft).c_str());
  else
    std::snprintf(buf, sizeof buf, "Outcome: gave up on %s after %.1f s without a result", name,
                  s.seconds);
  return buf;
}

}  // namespace crank::app
