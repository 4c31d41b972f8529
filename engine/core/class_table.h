#pragma once
// The class table: every registered class by name, with its factory, its scene-settable fields and
// its methods callable by name. Delayed calls, buttons, scene loading, dumps and --list-classes all
// look classes up here.
//
// This is the type-erased half of the registry and belongs to the core; how a class fills its row
// (ClassBuilder, field codecs, RegisterFamily) lives in engine/scene/registry.h.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

using Json = nlohmann::ordered_json;
class Behaviour;
class Component;
class LoadContext;

struct FieldInfo {
  std::string name;
  bool dumpOnly = false;  // shown in dumps; scene data cannot set it
  std::string type;  // for --list-classes: "int", "float", "bool", "string", "GameObject", ...
  // Reads the value; false and a message in `error` when it has the wrong type.
  std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> read;
  std::function<Json(const Component&)> write;
};

struct MethodInfo {
  std::string name;
  bool routine = false;
  std::function<void(Behaviour&)> call;        // plain methods
  std::function<Routine(Behaviour&)> start;    // routine methods
};

struct ClassInfo {
  std::string name;
  bool behaviour = false;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

class Registry {
 public:
  static Registry& Global();

  // Adds a filled row. Duplicate names are refused with a log line (the first registration stays).
  bool Add(ClassInfo info);

  const ClassInfo* Find(std::string_view name) const;
  // The first name registered for this C++ type (components added by type).
  const ClassInfo* FindByType(std::type_index type) const;
  // Every class in name order.
  std::vector<const ClassInfo*> All() const;

  // A new component of a registered class, its class name set; null if unknown.
  std::shared_ptr<Component> Create(std::string_view name) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
  std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace engine
