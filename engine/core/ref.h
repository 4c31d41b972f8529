#pragma once
// Ref<T>: the handle game code keeps to a scene object, a behaviour or a component.
//
// A Ref keeps the target's C++ object (its field record) alive, so a holder may read and write the
// fields of a behaviour whose scene object was destroyed; IsGone() tells whether the engine has removed
// it. Converting to bool asks "is it there and alive", which is what most callers mean. Calling into the
// engine through a gone object does nothing (see GameObject).
//
// Refs that are direct members of a behaviour are recorded while the behaviour is constructed, so the
// engine can release them once their owner is gone and its scene has been unloaded. That breaks the
// reference cycles that two behaviours holding each other would otherwise leak.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class RefBase {
 public:
  // The engine collects the member Refs of a behaviour under construction here (see Registry).
  // Inline with a constant initialiser, so no translation unit goes through a TLS init wrapper
  // (a sanitised build flags the wrapper's access from other files as a null load).
  static inline thread_local std::vector<RefBase*>* collector = nullptr;

  void Release() {
    target_.reset();
    raw_ = nullptr;
  }

 protected:
  RefBase() { Enlist(); }
  RefBase(std::shared_ptr<Object> target, void* raw) : target_(std::move(target)), raw_(raw) { Enlist(); }
  RefBase(const RefBase& o) : target_(o.target_), raw_(o.raw_) { Enlist(); }
  RefBase& operator=(const RefBase& o) = default;
  ~RefBase() {
    if (collector) Delist();
  }

  std::shared_ptr<Object> target_;
  void* raw_ = nullptr;  // the target, already converted to the Ref's own type

 private:
  void Enlist() {
    if (collector) collector->push_back(this);
  }
  void Delist();
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: allows `ref = nullptr`
  explicit Ref(const std::shared_ptr<T>& p) : RefBase(ToObject(p), p.get()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : RefBase(o.Shared(), static_cast<T*>(o.get())) {}  // NOLINT: upcast
  Ref(const Ref& o) = default;
  Ref& operator=(const Ref& o) = default;

  T* get() const { return static_cast<T*>(raw_); }
  T* operator->() const {
    assert(raw_ && "dereferencing an empty Ref");
    return get();
  }
  T& operator*() const { return *operator->(); }

  // Never pointed at anything (or was reset).
  bool IsNull() const { return raw_ == nullptr; }
  // Empty, or its target has been removed by the engine.
  bool IsGone() const { return raw_ == nullptr || target_->IsGone(); }
  bool IsAlive() const { return !IsGone(); }
  explicit operator bool() const { return IsAlive(); }

  void Reset() { Release(); }

  const std::shared_ptr<Object>& Shared() const { return target_; }

  // Downcast; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    if (!raw_) return {};
    auto cast = std::dynamic_pointer_cast<U>(target_);
    return cast ? Ref<U>(cast) : Ref<U>();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.raw_ == b.raw_; }

 private:
  static std::shared_ptr<Object> ToObject(const std::shared_ptr<T>& p) {
    if constexpr (std::is_convertible_v<T*, Object*>) {
      return std::static_pointer_cast<Object>(p);
    } else {
      return std::dynamic_pointer_cast<Object>(p);
    }
  }
};

// A handle that does not keep its target alive: for statics that name the live instance of a scene
// (a level's pause, its clear effect). It reads as gone once the target is removed or freed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}  // NOLINT
  WeakRef(const Ref<T>& r) : target_(r.Shared()), raw_(r.get()) {}  // NOLINT
  Ref<T> Lock() const {
    auto strong = target_.lock();
    if (!strong) return {};
    return Ref<T>(std::shared_ptr<T>(strong, raw_));
  }
  bool IsGone() const { return Lock().IsGone(); }
  explicit operator bool() const { return !IsGone(); }
  T* operator->() const {
    auto strong = Lock();
    assert(strong.get() && "dereferencing a freed WeakRef");
    return strong.get();  // safe only while something else keeps the target alive
  }

 private:
  std::weak_ptr<Object> target_;
  T* raw_ = nullptr;
};

template <class T>
Ref<T> MakeRef(const std::shared_ptr<T>& p) {
  return Ref<T>(p);
}

}  // namespace engine
