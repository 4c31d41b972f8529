#pragma once
// Registry: class name -> factory, scene-settable fields and methods callable by name.
//
// One table feeds scene loading, delayed calls and buttons by name, the runner's dumps and
// --list-classes. A class registers itself once, next to its definition:
//
//   PWH_REGISTER(BallCtrl5) {
//     c.Field("bounce", &BallCtrl5::bounce);
//     c.Method("KeyTime", &BallCtrl5::KeyTime);
//   }
//
// A family of like classes is one C++ class registered under many names, each with its own factory
// (see RegisterFamily). Field types are read and written by FieldCodec<T>; other parts of the engine
// add codecs for their own types (sprites, clips).

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/scene/field_codec.h"

namespace engine {

using Json = nlohmann::ordered_json;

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

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<M>::TypeName();
    f.read = [member](Component& c, const Json& v, LoadContext& ctx, std::string& err) {
      return FieldCodec<M>::Read(static_cast<T&>(c).*member, v, ctx, err);
    };
    f.write = [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field kept behind a getter and setter (a value that is clamped, or that must notify when it
  // changes). The value is read at once, so its type must not be a reference resolved after the build.
  template <class G, class S>
  ClassBuilder& Property(std::string name, G (T::*get)() const, void (T::*set)(S)) {
    using V = std::remove_cvref_t<G>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<V>::TypeName();
    f.read = [get, set](Component& c, const Json& v, LoadContext& ctx, std::string& err) {
      V value = (static_cast<T&>(c).*get)();
      if (!FieldCodec<V>::Read(value, v, ctx, err)) return false;
      (static_cast<T&>(c).*set)(value);
      return true;
    };
    f.write = [get](const Component& c) { return FieldCodec<V>::Write((static_cast<const T&>(c).*get)()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value shown in the runner's dumps that scene data cannot set (state kept outside fields).
  ClassBuilder& DumpOnly(std::string name, Json (T::*get)() const) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = "json";
    f.dumpOnly = true;
    f.read = [](Component&, const Json&, LoadContext&, std::string& err) {
      err = "is shown in dumps only; scene data cannot set it";
      return false;
    };
    f.write = [get](const Component& c) { return (static_cast<const T&>(c).*get)(); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& Method(std::string name, void (T::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  ClassBuilder& Method(std::string name, Routine (T::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.routine = true;
    m.start = [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  ClassInfo& info_;
};

class Registry {
 public:
  static Registry& Global();

  // Registers T under `name` with the default factory. Duplicate names are refused with a log line.
  template <class T>
  bool Register(std::string name, void (*describe)(ClassBuilder<T>&));
  // Registers T under `name` with a factory of its own (families configured by a table row).
  template <class T>
  bool Register(std::string name, void (*describe)(ClassBuilder<T>&),
                std::function<std::shared_ptr<Component>()> factory);

  const ClassInfo* Find(std::string_view name) const;
  // The first name registered for this C++ type (components added by type).
  const ClassInfo* FindByType(std::type_index type) const;
  // Every class in name order.
  std::vector<const ClassInfo*> All() const;

  // A new component of a registered class, its class name set; null if unknown.
  std::shared_ptr<Component> Create(std::string_view name) const;

 private:
  bool Add(ClassInfo info);
  std::map<std::string, ClassInfo, std::less<>> classes_;
  std::unordered_map<std::type_index, std::string> byType_;
};

template <class T>
bool Registry::Register(std::string name, void (*describe)(ClassBuilder<T>&)) {
  return Register<T>(std::move(name), describe, [] { return std::shared_ptr<Component>(Component::Create<T>()); });
}

template <class T>
bool Registry::Register(std::string name, void (*describe)(ClassBuilder<T>&),
                        std::function<std::shared_ptr<Component>()> factory) {
  static_assert(std::is_base_of_v<Component, T>);
  ClassInfo info;
  info.name = std::move(name);
  info.behaviour = std::is_base_of_v<Behaviour, T>;
  info.type = typeid(T);
  info.create = std::move(factory);
  ClassBuilder<T> builder(info);
  if (describe) describe(builder);
  return Add(std::move(info));
}

}  // namespace engine

#define PWH_CONCAT_INNER(a, b) a##b
#define PWH_CONCAT(a, b) PWH_CONCAT_INNER(a, b)

// Registers class T under its own name; the block that follows describes its fields and methods.
#define PWH_REGISTER(T)                                                                                  \
  static void PWH_CONCAT(pwhDescribe_, T)(::engine::ClassBuilder<T> & c);                               \
  [[maybe_unused]] static const bool PWH_CONCAT(pwhRegistered_, T) =                                     \
      ::engine::Registry::Global().Register<T>(#T, &PWH_CONCAT(pwhDescribe_, T));                        \
  static void PWH_CONCAT(pwhDescribe_, T)([[maybe_unused]] ::engine::ClassBuilder<T> & c)
