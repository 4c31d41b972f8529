#pragma once
// GameObject: a node of the scene tree with a transform, components and behaviours.
//
// Objects are created by the runtime (scene loads, templates, CreateObject) and held by handles
// (Ref<GameObject>). Once removed, an object is gone: its finders return nothing, its setters do
// nothing, and its components and children have been let go.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

// Position (x, y, z), rotation about z in degrees and scale, relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;  // world
  void SetPosition(Vec3 p);

  float localEulerZ() const { return localEulerZ_; }  // degrees
  void SetLocalEulerZ(float degrees);
  float eulerZ() const;  // world, degrees
  void SetEulerZ(float degrees);

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;

  // Maps a point from this transform's local space to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Writes without notifying components (the physics layer syncing a body back).
  void SetPositionFromPhysics(Vec3 world, float eulerZDegrees);

 private:
  friend class SceneLoader;
  friend class GameObject;
  void Written();
  static void NotifyWritten(GameObject& object);
  GameObject& owner_;
  Vec3 localPosition_;
  float localEulerZ_ = 0;
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; anything else is logged and ignored

  bool activeSelf() const { return activeSelf_; }
  // Shown, and every parent shown. A flag kept up to date by SetActive, SetParent and the loader, so
  // asking costs nothing.
  bool activeInHierarchy() const { return activeInHierarchy_ && !gone_; }
  // Shows or hides the object; its behaviours get OnEnable / OnDisable (and Awake when first shown).
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Ref<GameObject> parent() const;
  const std::vector<Ref<GameObject>>& children() const { return children_; }
  // Re-parents (nullptr: to the root). Keeps the world position when worldPositionStays.
  void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
  Ref<GameObject> root();
  // "A/B/C" from the root of the scene tree down to this object.
  std::string Path() const;

  // A child by name, or a path of names ("Panel/Button"), among all children, hidden ones included.
  Ref<GameObject> FindChild(std::string_view nameOrPath) const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // On this object and its descendants; hidden descendants only when includeInactive.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

  // Adds a component by type or registered class name; Awake (and OnEnable) run inside the call.
  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(std::string_view className);

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  bool kept() const { return kept_; }
  // This object and its descendants in tree order (hidden ones only when includeInactive).
  void CollectTree(std::vector<std::shared_ptr<GameObject>>& out, bool includeInactive);
  Ref<GameObject> self() const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  friend class SceneLoader;

  Ref<Component> Attach(std::shared_ptr<Component> component);
  // The parent without locking, for the transform's sums; null for a root.
  const GameObject* parentObject() const;
  // Recomputes the active-in-hierarchy flag of this object and its descendants from activeSelf and
  // the parent's flag; called after either changes.
  void RefreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool kept_ = false;            // survives scene loads
  bool destroyPending_ = false;  // Destroy was called; removed at the next safe point
  Transform transform_;
  std::weak_ptr<GameObject> parent_;
  // parent_ without the lock: while this object is not gone its parent is not either (removal takes
  // the whole subtree), so it is alive; a gone object asks parent_.
  GameObject* parentRaw_ = nullptr;
  std::vector<Ref<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->IsGone()) return Ref<T>(t);
  }
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const auto& c : components_) {
    if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->IsGone()) out.emplace_back(t);
  }
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? Ref<T>() : all.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<std::shared_ptr<GameObject>> tree;
  const_cast<GameObject*>(this)->CollectTree(tree, includeInactive);
  std::vector<Ref<T>> out;
  for (const auto& o : tree) {
    auto found = o->GetComponents<T>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

template <class T>
Ref<T> GameObject::AddComponent() {
  return Attach(Component::Create<T>()).template As<T>();
}

}  // namespace engine
