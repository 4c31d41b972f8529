#include "engine/core/behaviour.h"

#include "engine/core/class_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

const MethodInfo* LookUp(const Behaviour& b, std::string_view method) {
  const ClassInfo* info = Registry::Global().Find(b.className());
  const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
  if (!m) {
    LogError("'" + b.className() + "' on '" + (b.gameObject() ? b.gameObject()->Path() : std::string("?")) +
             "' has no method '" + std::string(method) + "' callable by name");
  }
  return m;
}

std::shared_ptr<Behaviour> SharedSelf(Behaviour& b) {
  return std::static_pointer_cast<Behaviour>(b.shared_from_this());
}

}  // namespace

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (IsGone() || !Runtime::TryCurrent()) return;
  if (on) {
    Runtime::Current().EnableBehaviour(*this);
  } else {
    Runtime::Current().DisableBehaviour(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  if (!enabled_ || IsGone()) return false;
  auto owner = owner_.lock();
  return owner && owner->activeInHierarchy();
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (IsGone()) return;
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return;
  auto& rt = Runtime::Current();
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

void Behaviour::CancelInvoke() { cancelAllBefore_ = Runtime::Current().scheduler().NextSequence(); }

void Behaviour::CancelInvoke(std::string_view method) {
  cancelBefore_[std::string(method)] = Runtime::Current().scheduler().NextSequence();
}

bool Behaviour::IsCancelled(const std::string& method, uint64_t requestSeq) const {
  if (requestSeq < cancelAllBefore_) return true;
  if (cancelBefore_.empty()) return false;
  auto it = cancelBefore_.find(method);
  return it != cancelBefore_.end() && requestSeq < it->second;
}

void Behaviour::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return;
  Routine::Handle h = routine.Release();
  if (IsGone()) {
    h.destroy();
    return;
  }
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

void Behaviour::StopAllCoroutines() { ++routineEpoch_; }

bool Behaviour::CallMethod(std::string_view method) {
  const MethodInfo* m = LookUp(*this, method);
  if (!m) return false;
  Run(*m);
  return true;
}

void Behaviour::Run(const MethodInfo& method) {
  if (method.routine) {
    StartCoroutine(method.start(*this));
  } else {
    method.call(*this);
  }
}

}  // namespace engine
