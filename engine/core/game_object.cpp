/*
 * Keeps the scene tree and its transforms. A transform stores values relative to its parent: world
 * values are worked out on demand by recursing up through the parents, while a write travels down,
 * telling the components of the object and its descendants. Whether an object is shown is cached
 * instead, and refreshed down the tree when its own flag or its parent changes. Changes of tag,
 * active state and parent are reported to Runtime, and the steps that need a running instance are
 * skipped when there is none.
 */
#include "engine/core/game_object.h"

#include <cmath>

#include "engine/core/class_table.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Turns x and y counter-clockwise about z and passes z through: (1, 0) by 90 degrees gives about
// (0, 1).
Vec3 Rotate(Vec3 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Transform

// The engine hooks that hear of a write (bodies, colliders) neither add nor remove components or
// children, so the tree is walked in place, without a copy; by index, so even a hook that did would
// not read freed memory.
void Transform::NotifyWritten(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->OnTransformWritten();
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (GameObject* child = object.children_[i].get(); child && !child->IsGone()) NotifyWritten(*child);
  }
}

void Transform::Written() {
  if (owner_.IsGone()) return;
  NotifyWritten(owner_);
}

void Transform::SetLocalPosition(Vec3 p) {
  if (owner_.IsGone()) return;
  localPosition_ = p;
  Written();
}

Vec3 Transform::position() const {
  const GameObject* parent = owner_.parentObject();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  if (owner_.IsGone()) return;
  const GameObject* parent = owner_.parentObject();
  // What is stored is always the local value, so the world point is first brought into the
  // parent's space; a root's two spaces are the same.
  localPosition_ = parent ? parent->transform().InverseTransformPoint(p) : p;
  Written();
}

void Transform::SetLocalEulerZ(float degrees) {
  if (owner_.IsGone()) return;
  localEulerZ_ = degrees;
  Written();
}

float Transform::eulerZ() const {
  const GameObject* parent = owner_.parentObject();
  return parent ? parent->transform().eulerZ() + localEulerZ_ : localEulerZ_;
}

void Transform::SetEulerZ(float degrees) {
  if (owner_.IsGone()) return;
  const GameObject* parent = owner_.parentObject();
  // Angles about one axis simply add up along the parents, so the parent's total is subtracted:
  // world 90 under a parent at 30 stores 60.
  localEulerZ_ = parent ? degrees - parent->transform().eulerZ() : degrees;
  Written();
}

void Transform::SetLocalScale(Vec3 s) {
  if (owner_.IsGone()) return;
  localScale_ = s;
  Written();
}

// Multiplies axis by axis and leaves rotation out, so under an unevenly scaled parent a rotated
// child's figure is only approximate.
Vec3 Transform::lossyScale() const {
  const GameObject* parent = owner_.parentObject();
  if (!parent) return localScale_;
  Vec3 p = parent->transform().lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// The order is scale, rotate, move, then the same again in each parent. With scale 2, rotation 90
// and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vec3 inParent = Rotate(scaled, localEulerZ_) + localPosition_;
  const GameObject* parent = owner_.parentObject();
  return parent ? parent->transform().TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: (5, 2) from the example there goes to
// (0, 2), (2, 0) and back to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const GameObject* parent = owner_.parentObject();
  Vec3 inParent = parent ? parent->transform().InverseTransformPoint(world) : world;
  Vec3 v = Rotate(inParent - localPosition_, -localEulerZ_);
  // An axis scaled to 0 has lost its coordinate; 0 stands in for it, which keeps infinities and
  // NaN out of stored positions.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::SetPositionFromPhysics(Vec3 world, float eulerZDegrees) {
  const GameObject* parent = owner_.parentObject();
  localPosition_ = parent ? parent->transform().InverseTransformPoint(world) : world;
  localEulerZ_ = parent ? eulerZDegrees - parent->transform().eulerZ() : eulerZDegrees;
}

// ---------------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("object '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31; left at " +
             std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  Runtime::SceneChanged();
}

const GameObject* GameObject::parentObject() const {
  if (!gone_) return parentRaw_;
  // A gone object's parent may be gone and freed too; the weak link says whether it still exists.
  return parent_.lock().get();
}

void GameObject::RefreshActiveInHierarchy() {
  const GameObject* parent = parentObject();
  bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // the descendants follow the same flag; they are right too
  // Stored before the loop, because each child reads this flag through its parent link.
  activeInHierarchy_ = active;
  for (const auto& child : children_) {
    if (!child.IsNull()) child->RefreshActiveInHierarchy();
  }
}

void GameObject::SetActive(bool active) {
  if (gone_ || activeSelf_ == active) return;
  // Taken before the flags change so the runtime can compare old and new. Under a hidden parent
  // the two are equal, yet the call is still made.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  Runtime::SceneChanged();
  if (auto* rt = Runtime::TryCurrent()) rt->OnActiveChanged(*this, was);
}

Ref<GameObject> GameObject::parent() const { return Ref<GameObject>(parent_.lock()); }

Ref<GameObject> GameObject::self() const {
  return Ref<GameObject>(std::static_pointer_cast<GameObject>(
      std::const_pointer_cast<Object>(shared_from_this())));
}

void GameObject::SetParent(const Ref<GameObject>& parent, bool worldPositionStays) {
  if (gone_) return;
  // Starts at the new parent itself, so making an object its own parent is refused as well. A null
  // parent skips the loop.
  for (auto p = parent; p; p = p->parent()) {
    if (p.get() == this) {
      LogError("object '" + name_ + "': cannot become a child of its own descendant");
      return;
    }
  }
  // The world pose is computed through the old parent, so it has to be read before that link is
  // cut.
  Vec3 world = transform_.position();
  float worldZ = transform_.eulerZ();
  bool was = activeInHierarchy();
  if (auto old = parent_.lock()) {
    std::erase_if(old->children_, [&](const Ref<GameObject>& r) { return r.get() == this; });
  }
  // The weak and the raw link are cleared and set together; parentObject() picks one or the other
  // and they must agree.
  parent_.reset();
  parentRaw_ = nullptr;
  if (parent) {
    parent_ = std::static_pointer_cast<GameObject>(parent.Shared());
    parentRaw_ = parent.get();
    // The object goes last among the children, even when the new parent is the one it already had.
    parent->children_.push_back(self());
  }
  RefreshActiveInHierarchy();
  Runtime::SceneChanged();
  if (worldPositionStays) {
    // Rewrites local position and angle, but not scale: world x 10 under a plain parent at x 4
    // becomes local 6. Without this step the local values stay and the object shifts with its new
    // parent.
    transform_.SetPositionFromPhysics(world, worldZ);
  }
  // Needed in both cases, since the write above notifies no component.
  transform_.Written();
  if (auto* rt = Runtime::TryCurrent()) rt->OnActiveChanged(*this, was);
}

Ref<GameObject> GameObject::root() {
  Ref<GameObject> r = self();
  while (auto p = r->parent()) r = p;
  return r;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) path = p->name_ + "/" + path;
  return path;
}

Ref<GameObject> GameObject::FindChild(std::string_view nameOrPath) const {
  if (gone_) return {};
  // Without a slash, find gives npos and head is the whole name.
  auto slash = nameOrPath.find('/');
  std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& child : children_) {
    if (child->IsGone() || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    // A miss here does not end the search: with two children named "Panel", "Panel/Button" is also
    // looked for in the second.
    if (auto deeper = child->FindChild(nameOrPath.substr(slash + 1))) return deeper;
  }
  return {};
}

void GameObject::CollectTree(std::vector<std::shared_ptr<GameObject>>& out, bool includeInactive) {
  if (gone_) return;
  // Stopping here drops the whole subtree, which is right because nothing below a hidden object is
  // shown.
  if (!includeInactive && !activeInHierarchy()) return;
  out.push_back(std::static_pointer_cast<GameObject>(shared_from_this()));
  for (const auto& child : children_) {
    if (child.IsNull()) continue;
    child->CollectTree(out, includeInactive);
  }
}

Ref<Component> GameObject::Attach(std::shared_ptr<Component> component) {
  if (gone_) {
    LogWarning("object '" + name_ + "' is gone; component not added");
    return {};
  }
  // Both owner links and the list entry are in place before OnAttach, so code run from there
  // already finds the component on its object.
  component->owner_ = std::static_pointer_cast<GameObject>(shared_from_this());
  component->attached_ = this;
  components_.push_back(component);
  if (auto* rt = Runtime::TryCurrent()) rt->OnAttach(*this, component);
  return Ref<Component>(component);
}

Ref<Component> GameObject::AddComponent(std::string_view className) {
  auto made = Registry::Global().Create(className);
  if (!made) {
    LogError("object '" + Path() + "': unknown class '" + std::string(className) + "'");
    return {};
  }
  return Attach(std::move(made));
}

}  // namespace engine
