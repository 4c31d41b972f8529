#include "engine/platform/main_thread_queue.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Of(Runtime& rt) {
  if (auto* q = rt.GetSystem<MainThreadQueue>()) return *q;
  return *rt.AddSystem(std::make_unique<MainThreadQueue>(rt));
}

MainThreadQueue& MainThreadQueue::Current() { return Of(Runtime::Current()); }

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  ready_.push_back(std::move(work));
}

void MainThreadQueue::PostAfter(double seconds, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  timed_.push_back({rt_.clock().unscaledTime + std::max(0.0, seconds), nextOrder_++, std::move(work)});
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return ready_.size() + timed_.size();
}

void MainThreadQueue::Drain() {
  {
    // Most frames have nothing to run, and a deque allocates as soon as it is made.
    std::lock_guard lock(mutex_);
    if (ready_.empty() && timed_.empty()) return;
  }
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    const double now = rt_.clock().unscaledTime + 1e-9;
    std::vector<Timed> due;
    auto split = std::stable_partition(timed_.begin(), timed_.end(), [&](const Timed& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timed_.end()));
    timed_.erase(split, timed_.end());
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) ready_.push_back(std::move(t.work));
    batch.swap(ready_);
  }
  // Work posted while these run waits for the next drain, so a handler that posts cannot loop forever.
  for (auto& work : batch) work();
}

}  // namespace engine
