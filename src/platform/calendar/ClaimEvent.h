#pragma once
// Raised when the player collects a calendar reward; carries the day or slot index. Handlers
// run in the order they subscribed.

#include <functional>
#include <utility>
#include <vector>

namespace crank {

class ClaimEvent {
 public:
  using Handler = std::function<void(int)>;
  int subscribe(Handler h) {
    handlers_.emplace_back(nextId_, std::move(h));
    return nextId_++;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void raise(int index) const {
    const auto snapshot = handlers_;  // a handler may unsubscribe itself
    for (const auto& entry : snapshot) entry.second(index);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace crank
