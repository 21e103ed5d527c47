#include "platform/engine/Routine.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank {

void Routine::promise_type::unhandled_exception() {
  // Game logic does not throw; an escaped exception is a programming fault.
  Log::error("A timed routine threw an exception; stopping the game.");
  std::abort();
}

double RoutineClock::scaledNow() { return Runtime::current().time().time; }
double RoutineClock::realNow() { return Runtime::current().time().unscaledTime; }
long long RoutineClock::frame() { return Runtime::current().time().frameCount; }

static void setWait(Routine::Handle h, WaitKind kind, double until) {
  auto& p = h.promise();
  p.wait = kind;
  p.until = until;
  p.sinceFrame = RoutineClock::frame();
  p.predicate = nullptr;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  setWait(h, WaitKind::ScaledTime, RoutineClock::scaledNow() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  setWait(h, WaitKind::RealTime, RoutineClock::realNow() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  setWait(h, WaitKind::Until, 0.0);
  h.promise().predicate = std::move(predicate);
  predicate = nullptr;
}
void NextFrame::await_suspend(Routine::Handle h) const { setWait(h, WaitKind::NextFrame, 0.0); }

void Routine::await_suspend(Handle outer) {
  setWait(outer, WaitKind::Nested, 0.0);
  outer.promise().nested = release();
}

namespace routine_detail {

// Frame deltas are floats: 50 frames of 1/50 s sum to a hair under 1 s. Without the slack a
// one-second wait would end a frame late.
constexpr double kClockSlack = 1e-5;

static bool due(Routine::promise_type& p) {
  // A wait set during this frame never ends in the same frame.
  if (p.sinceFrame >= RoutineClock::frame()) return false;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledTime:
      return RoutineClock::scaledNow() >= p.until - kClockSlack;
    case WaitKind::RealTime:
      return RoutineClock::realNow() >= p.until - kClockSlack;
    case WaitKind::Until:
      return !p.predicate || p.predicate();
    case WaitKind::Nested:
      return false;
  }
  return true;
}

// Resumes h; if it then waits on a nested routine, starts that one at once.
static bool resumeChain(Routine::Handle h) {
  for (;;) {
    h.resume();
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wait != WaitKind::Nested) return false;
    if (!begin(p.nested)) return false;  // nested routine now waits
    p.nested.destroy();
    p.nested = {};
    p.wait = WaitKind::None;  // nested finished at once: carry on in the same frame
  }
}

bool begin(Routine::Handle h) {
  h.promise().sinceFrame = RoutineClock::frame();
  return resumeChain(h);
}

bool step(Routine::Handle h) {
  auto& p = h.promise();
  if (p.wait == WaitKind::Nested) {
    if (!step(p.nested)) return false;
    p.nested.destroy();
    p.nested = {};
    p.wait = WaitKind::None;
    return resumeChain(h);  // the nested routine ended: the outer one goes on this frame
  }
  if (!due(p)) return false;
  return resumeChain(h);
}

}  // namespace routine_detail
}  // namespace crank
