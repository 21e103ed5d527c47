#pragma once
// A list of handlers called in the order they connected, and the scoped connection that keeps
// one of them on it: the handler leaves when its Connection is destroyed or disconnected. A
// connection may outlive its signal (it then does nothing), a handler may disconnect itself or
// any other during an emit (a disconnected handler is not called again, not even later in the
// same emit), and a handler connected during an emit is first called on the next one.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace crank {

namespace signal_detail {
struct SlotBase {
  bool connected = true;
};
struct ListBase {
  virtual ~ListBase() = default;
  virtual void drop(const SlotBase* slot) = 0;
};
}  // namespace signal_detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<signal_detail::ListBase> list,
             std::shared_ptr<signal_detail::SlotBase> slot)
      : list_(std::move(list)), slot_(std::move(slot)) {}
  Connection(Connection&& other) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      list_ = std::move(other.list_);
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (slot_) {
      slot_->connected = false;
      if (auto list = list_.lock()) list->drop(slot_.get());
    }
    slot_.reset();
    list_.reset();
  }
  bool connected() const { return slot_ && slot_->connected && !list_.expired(); }

 private:
  std::weak_ptr<signal_detail::ListBase> list_;
  std::shared_ptr<signal_detail::SlotBase> slot_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : list_(std::make_shared<List>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (auto& s : list_->slots) s->connected = false;
  }

  [[nodiscard]] Connection connect(Handler h) {
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(h);
    list_->slots.push_back(slot);
    return Connection(list_, slot);
  }

  // A handler that stays for the signal's whole life (one that outlives whatever it calls).
  void connectForever(Handler h) {
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(h);
    list_->slots.push_back(std::move(slot));
  }

  void emit(Args... args) const {
    // From a copy: handlers may connect and disconnect while it runs.
    const auto slots = list_->slots;
    for (const auto& s : slots)
      if (s->connected) s->handler(args...);
  }

  std::size_t size() const { return list_->slots.size(); }
  // Drops every handler; their connections go quiet.
  void clear() {
    for (auto& s : list_->slots) s->connected = false;
    list_->slots.clear();
  }

 private:
  struct Slot : signal_detail::SlotBase {
    Handler handler;
  };
  struct List : signal_detail::ListBase {
    std::vector<std::shared_ptr<Slot>> slots;
    void drop(const signal_detail::SlotBase* slot) override {
      std::erase_if(slots, [slot](const auto& s) { return s.get() == slot; });
    }
  };
  std::shared_ptr<List> list_;
};

}  // namespace crank
