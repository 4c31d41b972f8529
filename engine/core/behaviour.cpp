/*
 * Implements switching on and off, delayed calls, routines and calls by name, with names looked up
 * in the behaviour's own class row. Cancelling does not touch the scheduler's queue: it stores the
 * next sequence number here, and IsCancelled compares a request's number with that mark. Routines
 * are stamped with an epoch when they start, and stopping them all just moves the epoch on.
 */
#include "engine/core/behaviour.h"

#include "engine/core/class_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// The method of the behaviour's own class row, or null with a log line.
const MethodInfo* LookUp(const Behaviour& b, std::string_view method) {
  const MethodInfo* m = b.FindMethod(method);
  if (!m) {
    LogError("'" + b.className() + "' on '" + (b.gameObject() ? b.gameObject()->Path() : std::string("?")) +
             "' has no method '" + std::string(method) + "' callable by name");
  }
  return m;
}

std::shared_ptr<Behaviour> SharedSelf(Behaviour& b) {
  // The behaviour must already be owned by a shared_ptr, or shared_from_this throws.
  return std::static_pointer_cast<Behaviour>(b.shared_from_this());
}

}  // namespace

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the runtime is told, so callbacks run from there already see the new state.
  enabled_ = on;
  Runtime::SceneChanged();
  if (IsGone() || !Runtime::TryCurrent()) return;
  if (on) {
    Runtime::Current().EnableBehaviour(*this);
  } else {
    Runtime::Current().DisableBehaviour(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !IsGone() && attached_ && attached_->activeInHierarchy();
}

const MethodInfo* Behaviour::FindMethod(std::string_view method) const {
  return classInfo_ ? classInfo_->FindMethod(method) : nullptr;
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (IsGone()) return;
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return;
  auto& rt = Runtime::Current();
  // A negative or NaN delay becomes 0: at time 12.5 a delay of -1 is due at 12.5. The final 0 is
  // the period, for a call that does not repeat.
  rt.scheduler().AddCall(SharedSelf(*this), *m, rt.clock().time + std::max(0.0f, delay), 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
  if (IsGone()) return;
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return;
  if (period <= 0) {
    LogWarning("InvokeRepeating('" + std::string(method) + "') with a period of " + std::to_string(period) +
               " s runs once");
  }
  auto& rt = Runtime::Current();
  rt.scheduler().AddCall(SharedSelf(*this), *m, rt.clock().time + std::max(0.0f, delay), std::max(0.0f, period));
}

// With the mark at 41, requests numbered 40 and below are cancelled, while those from 41 on still
// run.
void Behaviour::CancelInvoke() { cancelAllBefore_ = Runtime::Current().scheduler().NextSequence(); }

void Behaviour::CancelInvoke(std::string_view method) {
  // A name the class does not have has no pending calls to cancel.
  const MethodInfo* m = FindMethod(method);
  if (!m) return;
  const uint64_t next = Runtime::Current().scheduler().NextSequence();
  for (auto& [cancelled, before] : cancelBefore_) {
    if (cancelled == m) {
      // Each method keeps a single mark. IsCancelled stops at the first match, so a second entry
      // for the same method would be ignored.
      before = next;
      return;
    }
  }
  cancelBefore_.emplace_back(m, next);
}

bool Behaviour::IsCancelled(const MethodInfo& method, uint64_t requestSeq) const {
  if (requestSeq < cancelAllBefore_) return true;
  for (const auto& [cancelled, before] : cancelBefore_) {
    if (cancelled == &method) return requestSeq < before;
  }
  return false;
}

void Behaviour::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return;
  // From here the frame must be destroyed by hand: at once if the behaviour is gone, or after the
  // resume if it finished without waiting.
  Routine::Handle h = routine.Release();
  if (IsGone()) {
    h.destroy();
    return;
  }
  // Owner and epoch are set before the resume, because the first wait already passes the frame to
  // the scheduler.
  h.promise().owner = SharedSelf(*this);
  h.promise().epoch = routineEpoch_;
  h.resume();  // up to the first wait; the wait hands the frame to the scheduler
  if (h.done()) h.destroy();
}

bool Behaviour::StartCoroutine(std::string_view method) {
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return false;
  if (!m->routine) {
    LogError("'" + className() + "::" + std::string(method) + "' is not a routine");
    return false;
  }
  StartCoroutine(m->start(*this));
  return true;
}

// No frame is destroyed here; running routines keep the old number, and ones started later get the
// new one.
void Behaviour::StopAllCoroutines() { ++routineEpoch_; }

bool Behaviour::CallMethod(std::string_view method) {
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return false;
  Run(*m);
  return true;
}

bool Behaviour::CallMethod(const MethodInfo& method) {
  // A method row of another class would call into the wrong type.
  bool own = false;
  if (classInfo_) {
    // Rows are compared by address, so a method of the same name from another class is refused.
    for (const auto& m : classInfo_->methods) own |= &m == &method;
  }
  if (!own) {
    LogError("'" + className() + "' has no method '" + method.name + "' of its own; not called");
    return false;
  }
  Run(method);
  return true;
}

void Behaviour::Run(const MethodInfo& method) {
  if (method.routine) {
    // A routine called by name runs up to its first wait before this returns.
    StartCoroutine(method.start(*this));
  } else {
    method.call(*this);
  }
}

}  // namespace engine
