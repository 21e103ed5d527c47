/*
 * Feeds a recording's actions back into a running game, one frame at a time. beforeFrame does the
 * actions from before the frame and keeps a pointer to that frame; ReplayDriver's Update then does
 * the rest during the step. Both use perform, which sets error_ at the first action that fails and
 * skips those after it.
 */
#include "app/replay/RidePlayback.h"

#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {

void ReplayDriver::Update() {
  if (playback) playback->doInFrameActions();
}

RidePlayback::RidePlayback(Runtime& rt, RideRecording recording)
    : rt_(rt), recording_(std::move(recording)) {}

float RidePlayback::beforeFrame() {
  // The index is not checked here, so finished() must be false before the call.
  const RecordedFrame& f = recording_.frames[next_];
  for (const RecordedAction& a : f.actions)
    if (!a.inFrame) perform(a);
  inFrame_ = &f;
  ++next_;
  return f.dt;
}

void RidePlayback::doInFrameActions() {
  if (!inFrame_) return;
  for (const RecordedAction& a : inFrame_->actions)
    if (a.inFrame) perform(a);
  // Cleared so that a second call in the same frame does nothing.
  inFrame_ = nullptr;
}

void RidePlayback::perform(const RecordedAction& a) {
  if (!error_.empty() || a.words.empty()) return;
  const auto& w = a.words;
  const std::string& kind = w[0];
  const auto wrong = [&](const std::string& why) {
    error_ = "frame " + std::to_string(next_) + ": " + why;
  };
  InputState& in = Input::of(rt_);
  if (kind == "key" && w.size() == 3) {
    in.setKey(w[1], w[2] == "1");
  } else if (kind == "tap" && w.size() == 2) {
    in.tapKey(w[1]);
  } else if (kind == "axis" && w.size() == 3) {
    char* end = nullptr;
    const float v = std::strtof(w[2].c_str(), &end);
    // The whole word must be a number: an empty word or "0.5x" is refused, while the recorder's
    // hexadecimal form is read in full.
    if (end == w[2].c_str() || *end) return wrong("axis " + w[1] + " has no value");
    in.setAxis(w[1], v);
  } else if (kind == "press" && w.size() == 2) {
    GameObject* o = findObjectByPath(rt_, w[1]);
    auto* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) return wrong("there is no button " + w[1] + " to press");
    if (!button->press()) return wrong("the button " + w[1] + " cannot be pressed");
  } else if (kind == "call" && w.size() >= 2) {
    const CallResult r = Operations::call(rt_, w[1], {w.begin() + 2, w.end()});
    if (!r.ok) return wrong(w[1] + " failed: " + r.error);
  } else {
    wrong("an action this program does not know (" + kind + ")");
  }
}

}  // namespace crank::app
