#pragma once
// The rule every persistent service follows at creation: the first object claims the static instance,
// a later copy (placed in a later scene) destroys its own object, and either way the object is kept
// across scene loads, so the first service survives every scene that follows.

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

template <class T>
// Returns true when `self` is (now) the instance; false when it is a duplicate that removes itself.
bool ClaimPersistentInstance(engine::Ref<T>& instance, T& self) {
  engine::Ref<T> me = engine::RefTo(self);
  bool claimed = true;
  if (!instance) {
    instance = me;
  } else if (instance.get() != &self) {
    engine::Destroy(self.gameObject());
    claimed = false;
  }
  engine::DontDestroyOnLoad(self.gameObject());
  return claimed;
}
