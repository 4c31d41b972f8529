// What a steady stream of delayed calls costs the frame: one new call asked for and one run, with
// 10^3 or 10^5 other calls pending, beside the bare heap push and pop of the same work.

#include <benchmark/benchmark.h>

#include <queue>

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace {

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
};

void DelayedCallWithPending(benchmark::State& state) {
  engine::Runtime rt;
  auto obj = rt.CreateObject("Ticker");
  auto ticker = obj->AddComponent<Ticker>();
  // The other requesters' calls, due long after the run ends.
  for (int64_t i = 0; i < state.range(0); ++i) ticker->Invoke("Tick", 1e6f + static_cast<float>(i));
  double now = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    ticker->Invoke("Tick", 0);
    rt.scheduler().RunDue(now, ++frame);
  }
  state.counters["pending"] = static_cast<double>(rt.scheduler().PendingCount());
  benchmark::DoNotOptimize(ticker->ticks);
}

struct BareEntry {
  double due;
  uint64_t seq;
  bool operator<(const BareEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

void BareHeapWithPending(benchmark::State& state) {
  std::priority_queue<BareEntry> heap;
  uint64_t seq = 0;
  for (int64_t i = 0; i < state.range(0); ++i) heap.push({1e6 + static_cast<double>(i), seq++});
  for (auto _ : state) {
    heap.push({0, seq++});
    benchmark::DoNotOptimize(heap.top());
    heap.pop();
  }
  state.counters["pending"] = static_cast<double>(heap.size());
}

}  // namespace

PWH_REGISTER(Ticker) { c.Method("Tick", &Ticker::Tick); }

BENCHMARK(DelayedCallWithPending)->Arg(1000)->Arg(100000);
BENCHMARK(BareHeapWithPending)->Arg(1000)->Arg(100000);
