/*
 * Shows one message at a time and queues the rest. post() issues tickets and either displays or
 * queues, Update() times the shown message and then takes the next from the front, and the ticket
 * calls look in both places. on_ tells whether onShow_ holds a live message, so display() and
 * clear() change the two together.
 */
#include "ui/ScreenNote.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Widgets.h"

namespace crank {

int ScreenNote::Show(const std::string& message) { return post(Kind::Note, message); }

int ScreenNote::post(Kind kind, const std::string& message, const std::string& detailLine, float showSeconds) {
  Message m{++nextTicket_, kind, message, detailLine, showSeconds > 0.0f ? showSeconds : seconds};
  // A trick over a trick skips the queue and restarts the clock; waiting messages stay where they
  // are.
  if (on_ && kind == Kind::Trick && onShow_.kind == Kind::Trick) {
    display(m);
    return m.ticket;
  }
  if (kind != Kind::Tip)
    std::erase_if(queue_, [kind](const Message& q) { return q.kind == kind; });
  queue_.push_back(std::move(m));
  // With the line idle, Update() goes straight to the queue, so its front message appears now
  // rather than a frame later.
  if (!on_) Update();
  return nextTicket_;
}

void ScreenNote::dismiss(int ticket) {
  std::erase_if(queue_, [ticket](const Message& q) { return q.ticket == ticket; });
  if (on_ && onShow_.ticket == ticket) clear();
}

bool ScreenNote::update(int ticket, const std::string& message) {
  if (on_ && onShow_.ticket == ticket) {
    onShow_.message = message;
    if (text) text->text = message;
    return true;
  }
  for (Message& q : queue_)
    if (q.ticket == ticket) {
      q.message = message;
      return true;
    }
  return false;
}

bool ScreenNote::done(int ticket) const {
  if (on_ && onShow_.ticket == ticket) return false;
  return std::none_of(queue_.begin(), queue_.end(), [ticket](const Message& q) { return q.ticket == ticket; });
}

bool ScreenNote::showing() const { return on_ && text && text->gameObject().activeInHierarchy(); }

void ScreenNote::Update() {
  if (on_) {
    shownFor_ += Time::deltaTime();
    const float least = onShow_.kind == Kind::Tip ? tipMinimumSeconds : minimumSeconds;
    // A 1.6 s note leaves at 0.8 s once something waits; min() keeps a message with a shorter time
    // of its own from being held longer.
    const float stay = queue_.empty() ? onShow_.seconds : std::min(onShow_.seconds, least);
    if (shownFor_ < stay) return;
    clear();
  }
  if (queue_.empty()) return;
  const Message next = std::move(queue_.front());
  queue_.pop_front();
  display(next);
}

void ScreenNote::display(const Message& m) {
  onShow_ = m;
  on_ = true;
  shownFor_ = 0.0f;
  if (backdrop) backdrop->SetActive(true);
  if (text) {
    text->text = m.message;
    text->gameObject().SetActive(true);
  }
  if (detail) {
    detail->text = m.detail;
    detail->gameObject().SetActive(!m.detail.empty());
  }
}

void ScreenNote::clear() {
  on_ = false;
  // The ticket goes back to 0, which post() does not hand out because it increments first.
  onShow_ = {};
  if (backdrop) backdrop->SetActive(false);
  if (text) {
    text->text.clear();
    text->gameObject().SetActive(false);
  }
  if (detail) {
    detail->text.clear();
    detail->gameObject().SetActive(false);
  }
}

}  // namespace crank
