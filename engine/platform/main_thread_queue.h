#pragma once
// MainThreadQueue: hands work from any thread to the main thread. The advertising and push services
// report their events through it; it runs them in the frame's input phase, in order of arrival,
// before any Update, so game handlers always run on the main thread between physics and Update.
//
// Work may also be posted for later, after some seconds of unscaled game time (the stand-in ad loads
// use this); it joins the queue, in due order, at the first input phase at or after its time.

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Runtime;

class MainThreadQueue : public EngineSystem {
 public:
  explicit MainThreadQueue(Runtime& rt) : rt_(rt) {}
  static MainThreadQueue& Of(Runtime& rt);
  static MainThreadQueue& Current();

  // Safe from any thread.
  void Post(std::function<void()> work);
  // Main thread: runs `work` once `seconds` of unscaled game time have passed.
  void PostAfter(double seconds, std::function<void()> work);

  // Runs what is due now; the input phase calls it, tests may too.
  void Drain();
  void Input() override { Drain(); }

  size_t pending() const;

 private:
  struct Timed {
    double due;
    uint64_t order;
    std::function<void()> work;
  };
  Runtime& rt_;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> ready_;
  std::vector<Timed> timed_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
