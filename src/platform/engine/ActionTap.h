#pragma once
// Lets a recorder hear the player's deliberate actions in one runtime: button presses and
// public operation calls. An action taken while another is running is its consequence (a
// button's wired call, a listener calling an operation) and is not heard again, so replaying
// the outer action alone repeats everything it did.

#include <functional>
#include <string>
#include <vector>

namespace crank {

class Runtime;

class ActionTap {
 public:
  // kind: "press" (words: the button's object path) or "call" (words: "Type.Operation", args).
  using Listener =
      std::function<void(const std::string& kind, const std::vector<std::string>& words)>;

  static ActionTap& of(Runtime& rt);

  void listen(Listener l) { listener_ = std::move(l); }
  void stopListening() { listener_ = nullptr; }
  // True while an action is running: anything it does is part of it.
  bool insideAction() const { return depth_ > 0; }

  // Marks one action for as long as it lives.
  class Scope {
   public:
    Scope(ActionTap* tap, const std::string& kind, const std::vector<std::string>& words);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ActionTap* tap_;
  };

 private:
  Listener listener_;
  int depth_ = 0;
};

}  // namespace crank
