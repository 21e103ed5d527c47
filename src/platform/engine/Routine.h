#pragma once
// Timed routines as C++20 coroutines. A routine is started by a Component, runs at once up to
// its first co_await and is then resumed by the runtime once per frame, after Update, when
// what it waits for has come. It belongs to its component and dies with it.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};        // game time: stops while the time scale is 0
//     co_await WaitForSecondsRealtime{1};   // real time: runs on during a pause
//     co_await WaitUntil{[this] { return ready; }};
//     co_await NextFrame{};
//     co_await OtherRoutine();              // runs a nested routine to its end
//   }

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace crank {

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, Nested };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    long long sinceFrame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> nested;  // owned while waiting on it

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (nested) nested.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The clocks the waits read; set by the runtime before it resumes routines.
struct RoutineClock {
  static double scaledNow();
  static double realNow();
  static long long frame();
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// g++ 12 destroys the temporaries of a co_await expression twice when the routine is destroyed
// while it waits there (stopped, or its object went). So the predicate must be trivially
// destructible: capture `this`, pointers and plain values, not shared_ptrs or strings; keep
// owning data in a local of the routine and capture a pointer to it.
struct WaitUntil {
  template <class F>
  WaitUntil(F f) : predicate(std::move(f)) {  // NOLINT: implicit, reads as co_await WaitUntil{...}
    static_assert(std::is_trivially_destructible_v<F>,
                  "WaitUntil: capture only pointers and plain values (see above)");
  }
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  // Moves the predicate into the routine, leaving an empty function for the second destruction.
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

namespace routine_detail {
// Resumes the routine (and any nested chain) if what it waits for has come.
// Returns true when the routine has finished.
bool step(Routine::Handle h);
// Runs a freshly created routine up to its first wait. Returns true if it already finished.
bool begin(Routine::Handle h);
}  // namespace routine_detail

}  // namespace crank
