/*
 * Turns two streams of callbacks, input changes and button or operation actions, into lists of
 * words filed under frames. Both feed hear(), which adds to the open frame or to a pending list
 * that beginFrame moves into the next one. The callbacks hold a pointer to this object, so the
 * destructor takes them off.
 */
#include "app/replay/ReplayRecorder.h"

#include "platform/engine/ActionTap.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"

namespace crank::app {

ReplayRecorder::ReplayRecorder(Runtime& rt, RideRecording start)
    : rt_(rt), recording_(std::move(start)) {
  recording_.frames.clear();
  Input::of(rt_).setObserver([this](const InputChange& c) {
    // A change made by a button or an operation comes back when that action is replayed.
    if (ActionTap::of(rt_).insideAction()) return;
    switch (c.kind) {
      case InputChange::Kind::Key:
        hear({"key", c.name, c.held ? "1" : "0"});
        break;
      case InputChange::Kind::Tap:
        hear({"tap", c.name});
        break;
      case InputChange::Kind::Axis:
        // Exact text keeps every bit, so the replay sets the same float.
        hear({"axis", c.name, exactText(c.value)});
        break;
    }
  });
  ActionTap::of(rt_).listen([this](const std::string& kind, const std::vector<std::string>& words) {
    std::vector<std::string> all{kind};
    all.insert(all.end(), words.begin(), words.end());
    hear(std::move(all));
  });
}

ReplayRecorder::~ReplayRecorder() {
  Input::of(rt_).setObserver(nullptr);
  ActionTap::of(rt_).stopListening();
}

void ReplayRecorder::hear(std::vector<std::string> words) {
  RecordedAction a{inFrame_, std::move(words)};
  if (inFrame_ && !recording_.frames.empty())
    recording_.frames.back().actions.push_back(std::move(a));
  else
    pending_.push_back(std::move(a));
}

void ReplayRecorder::beginFrame(float dt) {
  recording_.frames.push_back({dt, std::move(pending_)});
  // A moved-from vector has no promised contents, so it is cleared before reuse.
  pending_.clear();
  inFrame_ = true;
}

void ReplayRecorder::endFrame() { inFrame_ = false; }

}  // namespace crank::app
