#pragma once
// Routines: C++20 coroutines that wait on the engine's scaled clock.
//
//   engine::Routine KeyTime() { key = false; co_await engine::Seconds(0.25f); key = true; }
//   ...
//   StartCoroutine(KeyTime());
//
// A routine runs synchronously inside StartCoroutine up to its first wait. Each wait resumes it on the
// main thread in the delayed-call phase of a later frame: Seconds(s) once s scaled seconds have passed,
// Seconds(0) on the next frame. A routine belongs to the behaviour that started it: it keeps running
// while that behaviour is switched off, and dies (its frame is destroyed, never resumed) when the
// behaviour is removed or calls StopAllCoroutines().

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

class Behaviour;

class Routine {
 public:
  struct promise_type {
    std::weak_ptr<Behaviour> owner;
    uint64_t epoch = 0;  // owner's routine epoch when started; a newer epoch means "stopped"

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// co_await Seconds(s): resume after s scaled seconds (s <= 0: on the next frame).
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): the same as Seconds(0).
struct NextFrame : Seconds {
  NextFrame() : Seconds(0) {}
};

}  // namespace engine
