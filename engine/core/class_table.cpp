/*
 * Keeps one row per class name, plus an index from C++ type to name, so a lookup by type goes
 * type, name, row. Create runs the row's factory and then marks the component with the row's name
 * and address. Those row pointers stay good because std::map never moves its nodes and no method
 * here erases one.
 */
#include "engine/core/class_table.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (const auto& m : methods) {
    if (m.name == n) return &m;
  }
  return nullptr;
}

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

bool Registry::Add(ClassInfo info) {
  if (classes_.count(info.name)) {
    LogError("class '" + info.name + "' is registered twice; the first registration stays");
    return false;
  }
  // try_emplace keeps the first entry, so a type registered as "A" and then "B" is found by type
  // as "A", while Find("B") still works.
  byType_.try_emplace(info.type, info.name);
  std::string name = info.name;
  classes_.emplace(std::move(name), std::move(info));
  return true;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo* Registry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Find(it->second);
}

std::vector<const ClassInfo*> Registry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(&info);
  return out;
}

std::shared_ptr<Component> Registry::Create(std::string_view name) const {
  const ClassInfo* info = Find(name);
  if (!info) return nullptr;
  auto made = info->create();
  // A factory that yields null gives the caller null, just like an unknown name.
  if (made) {
    made->className_ = info->name;
    made->classInfo_ = info;
  }
  return made;
}

}  // namespace engine
