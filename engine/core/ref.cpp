#include "engine/core/ref.h"

#include <algorithm>

namespace engine {

thread_local std::vector<RefBase*>* RefBase::collector = nullptr;

void RefBase::Delist() {
  auto& list = *collector;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

}  // namespace engine
