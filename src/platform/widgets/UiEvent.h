#pragma once
// What a widget does when used: public operations wired in the scene configuration (by name,
// with fixed arguments) and listeners added from code, called in that order.

#include <functional>
#include <string>
#include <vector>

namespace crank {

struct OperationCall {
  std::string operation;           // "Type.Operation"
  std::vector<std::string> args;   // fixed arguments, as written in the scene
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void addCall(OperationCall c) { calls_.push_back(std::move(c)); }
  const std::vector<OperationCall>& calls() const { return calls_; }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const;

 private:
  std::vector<OperationCall> calls_;
  std::vector<Listener> listeners_;
};

// Runs the scene-wired calls; failures are logged, never thrown.
void runOperationCalls(const std::vector<OperationCall>& calls);

template <class... Args>
void UiEvent<Args...>::Invoke(Args... args) const {
  runOperationCalls(calls_);
  const auto copy = listeners_;  // a listener may add or clear listeners
  for (auto& l : copy) l(args...);
}

}  // namespace crank
