#pragma once
// An event of the ad service: handlers called in the order they subscribed, on the main thread.

#include <functional>
#include <utility>
#include <vector>

namespace crank {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int subscribe(Handler h) {
    handlers_.emplace_back(next_, std::move(h));
    return next_++;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
  }
  void raise(Args... args) const {
    const auto copy = handlers_;  // a handler may unsubscribe
    for (auto& [id, h] : copy) h(args...);
  }
  size_t size() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace crank
