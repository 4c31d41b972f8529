#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/class_table.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Frames add time in steps of 1/60; a due time that is equal up to rounding counts as reached.
constexpr double kSlack = 1e-9;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Push(Entry e) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slab_[slot] = std::move(e);
  } else {
    slot = static_cast<uint32_t>(slab_.size());
    slab_.push_back(std::move(e));
  }
  heap_.push_back({slab_[slot].due, slab_[slot].seq, slot});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

Scheduler::Entry Scheduler::Take(uint32_t slot) {
  Entry e = std::move(slab_[slot]);
  slab_[slot] = Entry{};
  freeSlots_.push_back(slot);
  return e;
}

void Scheduler::AddCall(const std::shared_ptr<Behaviour>& target, const MethodInfo& method, double due,
                        double period) {
  Entry e{};
  e.due = due;
  e.seq = nextSeq_++;
  e.requestSeq = e.seq;
  e.kind = Kind::Call;
  e.period = period;
  e.owner = target;
  e.method = &method;
  Push(std::move(e));
}

void Scheduler::AddResume(Routine::Handle routine, double due, int64_t notBeforeFrame) {
  Entry e{};
  e.due = due;
  e.seq = nextSeq_++;
  e.kind = Kind::Resume;
  e.notBeforeFrame = notBeforeFrame;
  e.owner = routine.promise().owner;
  e.routine = routine;
  Push(std::move(e));
}

void Scheduler::AddAction(const std::shared_ptr<Object>& owner, double due, std::function<void()> action) {
  Entry e{};
  e.due = due;
  e.seq = nextSeq_++;
  e.kind = Kind::Action;
  e.owner = owner;
  e.action = std::move(action);
  Push(std::move(e));
}

void Scheduler::DestroyRoutine(Routine::Handle h) {
  if (h) h.destroy();
}

void Scheduler::RunCall(Entry& e, double now) {
  auto owner = std::static_pointer_cast<Behaviour>(e.owner.lock());
  if (!owner || owner->IsGone() || owner->IsCancelled(*e.method, e.requestSeq)) return;
  if (e.period > 0) {
    // Rescheduled before the call, so a CancelInvoke inside the call also stops the next one.
    Entry next = e;
    next.due = e.due + e.period;
    if (next.due <= now) next.due = now + e.period;  // time scale jumps: no burst of catch-up calls
    next.seq = nextSeq_++;
    Push(std::move(next));
  }
  owner->Run(*e.method);
}

void Scheduler::RunDue(double now, int64_t frame) {
  // Entries requested while this runs carry seq >= end and wait for the next frame; they sort after
  // every older entry that is due, so the walk can stop at the first one.
  const uint64_t end = nextSeq_;
  std::vector<Entry> tooEarly;  // routine waits made during this frame
  while (!heap_.empty() && heap_.front().due <= now + kSlack && heap_.front().seq < end) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = Take(heap_.back().slot);
    heap_.pop_back();
    switch (e.kind) {
      case Kind::Call:
        RunCall(e, now);
        break;
      case Kind::Action: {
        auto owner = e.owner.lock();
        if (owner && !owner->IsGone()) e.action();
        break;
      }
      case Kind::Resume: {
        if (e.notBeforeFrame > frame) {
          tooEarly.push_back(std::move(e));
          break;
        }
        auto owner = std::static_pointer_cast<Behaviour>(e.owner.lock());
        if (!owner || owner->IsGone() || owner->routineEpoch_ != e.routine.promise().epoch) {
          DestroyRoutine(e.routine);
          break;
        }
        e.routine.resume();
        if (e.routine.done()) DestroyRoutine(e.routine);
        break;
      }
    }
  }
  for (auto& e : tooEarly) Push(std::move(e));
}

void Scheduler::Clear() {
  for (const Key& k : heap_) {
    if (slab_[k.slot].kind == Kind::Resume) DestroyRoutine(slab_[k.slot].routine);
  }
  heap_.clear();
  slab_.clear();
  freeSlots_.clear();
}

}  // namespace engine
