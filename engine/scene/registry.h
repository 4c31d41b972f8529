#pragma once
// How a class fills its row of the class table (engine/core/class_table.h): its factory, the fields a
// scene may set and the methods callable by name. A class registers itself once, next to its
// definition:
//
//   PWH_REGISTER(BallCtrl5) {
//     c.Field("bounce", &BallCtrl5::bounce);
//     c.Method("KeyTime", &BallCtrl5::KeyTime);
//   }
//
// A family of like classes is one C++ class registered under many names from a table of rows, each
// name's factory handing the class its row:
//
//   const bool kRegistered = engine::RegisterFamily<Bar>(Bar::kRows, [](auto& c, const Bar::Row& row) {
//     c.Field(std::string(row.buttonField), &Bar::button);
//   });
//
// Field types are read and written by FieldCodec<T>; other parts of the engine add codecs for their
// own types (sprites, clips).

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_table.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/scene/field_codec.h"

namespace engine {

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

  // A field held in one element of a member array: a family whose rows choose the field names (a stage
  // screen's badges) keeps them in one array rather than a member per name.
  template <class M, size_t N>
  ClassBuilder& Field(std::string name, std::array<M, N> T::*array, size_t index) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<M>::TypeName();
    f.read = [array, index](Component& c, const Json& v, LoadContext& ctx, std::string& err) {
      return FieldCodec<M>::Read((static_cast<T&>(c).*array).at(index), v, ctx, err);
    };
    f.write = [array, index](const Component& c) {
      return FieldCodec<M>::Write((static_cast<const T&>(c).*array).at(index));
    };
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

  // A member shown in dumps (and listed with its type) that scene data cannot set: state the behaviour
  // fills itself, such as a reference found in its start step or a running count.
  template <class M>
  ClassBuilder& DumpOnlyField(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldCodec<M>::TypeName();
    f.dumpOnly = true;
    f.read = [](Component&, const Json&, LoadContext&, std::string& err) {
      err = "is kept by the behaviour itself; scene data cannot set it";
      return false;
    };
    f.write = [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); };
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

  // A method made from a table row rather than written out: `fn` runs on the instance.
  ClassBuilder& Method(std::string name, std::function<void(T&)> fn) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn = std::move(fn)](Behaviour& b) { fn(static_cast<T&>(b)); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  ClassInfo& info_;
};

// Registers T under `name`; `describe` (may be empty) lists its fields and methods, and `factory`
// (default: T's default constructor) makes new instances. Duplicate names are refused with a log line.
template <class T>
bool RegisterClass(std::string name, const std::function<void(ClassBuilder<T>&)>& describe,
                   std::function<std::shared_ptr<Component>()> factory = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  ClassInfo info;
  info.name = std::move(name);
  info.behaviour = std::is_base_of_v<Behaviour, T>;
  info.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T>) {
    if (!factory) factory = [] { return std::shared_ptr<Component>(Component::Create<T>()); };
  }
  info.create = std::move(factory);
  ClassBuilder<T> builder(info);
  if (describe) describe(builder);
  return Registry::Global().Add(std::move(info));
}

// Registers T once per row of `rows`, under the name `nameOf(row)` gives; each name's factory
// constructs T from its row, and `describe(builder, row)` lists the fields and methods of that name.
// The rows must outlive the registry (a static table), since every instance keeps a pointer to its row.
template <class T, class Rows, class NameOf, class Describe>
bool RegisterFamily(const Rows& rows, NameOf nameOf, Describe describe) {
  bool all = true;
  for (const auto& row : rows) {
    const auto* own = &row;
    all &= RegisterClass<T>(
        std::string(nameOf(row)), [&](ClassBuilder<T>& c) { describe(c, *own); },
        [own] { return std::shared_ptr<Component>(Component::Create<T>(*own)); });
  }
  return all;
}

// The usual family: each row carries its class name in `name`.
template <class T, class Rows, class Describe>
bool RegisterFamily(const Rows& rows, Describe describe) {
  return RegisterFamily<T>(rows, [](const auto& row) { return row.name; }, std::move(describe));
}

}  // namespace engine

#define PWH_CONCAT_INNER(a, b) a##b
#define PWH_CONCAT(a, b) PWH_CONCAT_INNER(a, b)

// Registers class T under its own name; the block that follows describes its fields and methods.
#define PWH_REGISTER(T)                                                                                  \
  static void PWH_CONCAT(pwhDescribe_, T)(::engine::ClassBuilder<T> & c);                               \
  [[maybe_unused]] static const bool PWH_CONCAT(pwhRegistered_, T) =                                     \
      ::engine::RegisterClass<T>(#T, &PWH_CONCAT(pwhDescribe_, T));                        \
  static void PWH_CONCAT(pwhDescribe_, T)([[maybe_unused]] ::engine::ClassBuilder<T> & c)
