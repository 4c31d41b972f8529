#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Ref<GameObject> Component::gameObject() const {
  if (auto owner = owner_.lock()) return Ref<GameObject>(owner);
  return Ref<GameObject>(ownerWhileGone_);
}

Transform& Component::transform() const {
  if (attached_ && !gone_) return attached_->transform();  // see attached_
  if (auto owner = owner_.lock()) return owner->transform();
  if (ownerWhileGone_) return ownerWhileGone_->transform();
  // Only a component made outside any object gets here; writes to this stand-in go nowhere.
  static const auto limbo = std::make_shared<GameObject>("<none>");
  return limbo->transform();
}

namespace detail {
std::vector<RefBase*> MembersWithin(const void* object, size_t size, const std::vector<RefBase*>& refs) {
  std::vector<RefBase*> out;
  auto begin = reinterpret_cast<uintptr_t>(object);
  for (RefBase* r : refs) {
    auto at = reinterpret_cast<uintptr_t>(r);
    if (at >= begin && at + sizeof(RefBase) <= begin + size) out.push_back(r);
  }
  return out;
}
}  // namespace detail

}  // namespace engine
