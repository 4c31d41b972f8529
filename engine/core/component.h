#pragma once
// Component: anything attached to a GameObject (behaviours, bodies, colliders, widgets, sources).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Transform;
class RefBase;
struct ClassInfo;

class Component : public Object {
 public:
  // Constructs a component of type T and records the Refs that are its own members (see Ref).
  // Every component is made through here: AddComponent, templates and scene loads.
  template <class T, class... Args>
  static std::shared_ptr<T> Create(Args&&... args);

  // The object this component sits on; gone (or empty) once the component has been removed.
  Ref<GameObject> gameObject() const;
  Transform& transform() const;

  // The registered class name ("BallCtrl5", "FlagScript37", "Text"); set by the factory.
  const std::string& className() const { return className_; }
  // Its row of the class table, found once when it is made (by name) or attached (by type); null for
  // a class that is not registered.
  const ClassInfo* classInfo() const { return classInfo_; }

 protected:
  friend class Runtime;
  friend class GameObject;
  friend class Registry;
  friend class Transform;

  // Engine hooks for components with state outside the object (physics bodies, widgets).
  // Attached: after the component is on its object. Removed: when it or its object leaves the world.
  virtual void OnAttached() {}
  virtual void OnRemoved() {}
  // The object's transform (or an ancestor's) was written by code.
  virtual void OnTransformWritten() {}
  // The object's active-in-hierarchy state changed.
  virtual void OnActiveChanged(bool /*active*/) {}

  std::weak_ptr<GameObject> owner_;
  // owner_ without the lock, for the frame's checks: set when attached, valid while not gone (the
  // object holds its components and removes them, marking them gone, before it goes).
  GameObject* attached_ = nullptr;
  std::shared_ptr<GameObject> ownerWhileGone_;  // a removed component keeps its (gone) object
  std::string className_;
  const ClassInfo* classInfo_ = nullptr;
  std::vector<RefBase*> memberRefs_;  // see Ref: released when the owner's scene is unloaded
};

// A handle to a component from inside it (a behaviour claiming a static instance, say).
template <class T>
Ref<T> RefTo(T& component) {
  return Ref<T>(std::static_pointer_cast<T>(std::static_pointer_cast<Component>(component.shared_from_this())));
}

namespace detail {
// Keeps the collected Refs that lie inside [object, object + size).
std::vector<RefBase*> MembersWithin(const void* object, size_t size, const std::vector<RefBase*>& refs);
}  // namespace detail

template <class T, class... Args>
std::shared_ptr<T> Component::Create(Args&&... args) {
  std::vector<RefBase*> collected;
  auto* saved = RefBase::collector;
  RefBase::collector = &collected;
  std::shared_ptr<T> made;
  try {
    made = std::make_shared<T>(std::forward<Args>(args)...);
  } catch (...) {
    RefBase::collector = saved;
    throw;
  }
  RefBase::collector = saved;
  made->memberRefs_ = detail::MembersWithin(made.get(), sizeof(T), collected);
  // A behaviour notes which per-frame callbacks its class overrides, so the frame walks only those.
  if constexpr (requires { T::template FramePhasesOf<T>(); }) made->framePhases_ = T::template FramePhasesOf<T>();
  return made;
}

}  // namespace engine
