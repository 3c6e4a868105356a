#pragma once
// Step sequences: C++20 coroutines owned by a component.
//
//   eng::Sequence Blink(Ref<Light> light) {
//     co_await eng::wait(0.5f);          // game clock: slows with the time scale, holds at 0
//     co_await eng::waitUnscaled(1.0f);  // real time
//     co_await eng::nextFrame();
//     co_await eng::waitUntil([&] { return done; });
//     co_await Other();                  // a nested sequence runs as one step
//   }
//   component.startSequence(Blink(light));
//
// Starting runs the sequence synchronously up to its first wait; afterwards the world
// resumes it between frames once the wait is over, never in the frame it suspended.
// The world stops it when its owner is destroyed or leaves the active hierarchy, or
// when the owner calls stopSequence/stopAllSequences. A stopped sequence is destroyed
// without running further: a sequence captures handles (Ref) to anything else it
// touches and tests them after every wait.
#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

namespace detail {
struct SequenceState;
}

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence inside another runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {

enum class WakeKind { Seconds, UnscaledSeconds, Frame, Until };

struct WaitRequest {
  WakeKind kind;
  double seconds = 0;
  std::function<bool()> until;
};

// The awaiter every wait returns: records the wake condition on the running sequence.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    suspendOn(h.promise().state, h, std::move(request));
  }
  void await_resume() const noexcept {}
  static void suspendOn(SequenceState* state, std::coroutine_handle<> h, WaitRequest request);
};

}  // namespace detail

inline detail::WaitAwaiter wait(double seconds) { return {{detail::WakeKind::Seconds, seconds, {}}}; }
inline detail::WaitAwaiter waitUnscaled(double seconds) {
  return {{detail::WakeKind::UnscaledSeconds, seconds, {}}};
}
inline detail::WaitAwaiter nextFrame() { return {{detail::WakeKind::Frame, 0, {}}}; }
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {{detail::WakeKind::Until, 0, std::move(condition)}};
}

}  // namespace eng
