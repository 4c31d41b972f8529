/*
 * Takes a dying Ref off the active collector list, which would otherwise keep a dangling pointer.
 */
#include "engine/core/ref.h"

#include <algorithm>

namespace engine {

void RefBase::Delist() {
  auto& list = *collector;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

}  // namespace engine
