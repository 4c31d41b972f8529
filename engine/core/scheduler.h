#pragma once
// The scheduler: delayed and repeated calls by method name, routine resumptions and engine-internal
// timed actions (destroy after a delay), all on the scaled clock, in one binary heap ordered by due time
// and then by request order. Push and pop are O(log n); cancelling is O(1) (entries are skipped when
// they come due), so a steady load of new calls per frame costs the same at any number pending.
//
// Rules, decided once:
// - Every request adds one pending entry; requests are never merged.
// - An entry runs in the first delayed-call phase whose time has reached its due time. Entries added
//   while that phase runs wait for the next frame's phase, so a delay of 0 never runs inside the call
//   that asked for it. A routine's wait, even of 0 seconds, always resumes on a later frame.
// - An entry whose owner has been removed is dropped when it comes due (a routine's frame destroyed).
// - A repeated call is rescheduled at due + period, so it does not drift.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Behaviour;
class Object;
struct MethodInfo;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // A call of `method` (by name, through the registry) on `target`. period > 0 repeats it.
  void AddCall(const std::shared_ptr<Behaviour>& target, const MethodInfo& method, double due, double period);
  // Resume a suspended routine of `owner` at `due`, no earlier than frame `notBeforeFrame`.
  void AddResume(Routine::Handle routine, double due, int64_t notBeforeFrame);
  // An engine-internal action tied to `owner` (dropped if the owner is gone by then).
  void AddAction(const std::shared_ptr<Object>& owner, double due, std::function<void()> action);

  // Runs every eligible entry. `now` is scaled time, `frame` the current frame number.
  void RunDue(double now, int64_t frame);

  size_t PendingCount() const { return heap_.size(); }
  // Requests made from now on have a sequence number at least this (used for cancelling by name).
  uint64_t NextSequence() const { return nextSeq_; }

  // Destroys every pending routine frame and drops every entry (runtime shutdown).
  void Clear();

 private:
  enum class Kind : uint8_t { Call, Resume, Action };
  struct Entry {
    double due;
    uint64_t seq;
    Kind kind;
    double period = 0;
    int64_t notBeforeFrame = 0;
    uint64_t requestSeq = 0;  // seq of the original request; a repeated call keeps it
    std::weak_ptr<Object> owner;
    const MethodInfo* method = nullptr;  // registry entries live as long as the program
    Routine::Handle routine;
    std::function<void()> action;
  };
  // The heap holds small keys; the entries themselves sit in a slab and do not move while the heap
  // is reordered. Heap order: the entry that is due first (then requested first) on top.
  struct Key {
    double due;
    uint64_t seq;
    uint32_t slot;
  };
  struct Later {
    bool operator()(const Key& a, const Key& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
  };

  void Push(Entry e);
  Entry Take(uint32_t slot);
  void RunCall(Entry& e, double now);
  static void DestroyRoutine(Routine::Handle h);

  std::vector<Key> heap_;
  std::vector<Entry> slab_;
  std::vector<uint32_t> freeSlots_;
  uint64_t nextSeq_ = 0;
};

}  // namespace engine
