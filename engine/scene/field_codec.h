#pragma once
// FieldCodec<T>: reads a scene-settable field of type T from scene JSON and writes it back for dumps.
// Object and component references are paths ("Canvas/Panel") resolved after the whole file is built.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/load_context.h"

namespace engine {

using Json = nlohmann::ordered_json;
class Runtime;
Runtime* CurrentRuntimeOrNull();

template <class T, class Enable = void>
struct FieldCodec;  // no codec: a compile error names the field type

// A JSON number as a float: false when it lies past the float range (converting it would be undefined).
inline bool ReadFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* TypeName() { return "int"; }
  // Whole numbers only, and only those the field can hold: nothing wraps round or converts unchecked.
  static bool Read(T& out, const Json& v, LoadContext&, std::string& err) {
    std::optional<T> n;
    if (v.is_number_unsigned()) {
      n = Narrow(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
      n = Narrow(v.get<int64_t>());
    } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
      const double d = v.get<double>();
      if (d >= -9e18 && d <= 9e18) n = Narrow(static_cast<int64_t>(d));  // checked before converting
    } else {
      err = "expects a whole number";
      return false;
    }
    if (!n) {
      err = "expects a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
            std::to_string(std::numeric_limits<T>::max());
      return false;
    }
    out = *n;
    return true;
  }
  template <class N>
  static std::optional<T> Narrow(N n) {
    return std::in_range<T>(n) ? std::optional<T>(static_cast<T>(n)) : std::nullopt;
  }
  static Json Write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return "float"; }
  static bool Read(T& out, const Json& v, LoadContext&, std::string& err) {
    if (!v.is_number()) {
      err = "expects a number";
      return false;
    }
    if constexpr (std::is_same_v<T, float>) {
      if (!ReadFloat(v, out)) {
        err = "expects a number within the float range";
        return false;
      }
    } else {
      out = v.get<T>();
    }
    return true;
  }
  static Json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Read(bool& out, const Json& v, LoadContext&, std::string& err) {
    if (!v.is_boolean()) {
      err = "expects true or false";
      return false;
    }
    out = v.get<bool>();
    return true;
  }
  static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Read(std::string& out, const Json& v, LoadContext&, std::string& err) {
    if (!v.is_string()) {
      err = "expects a string";
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static const char* TypeName() { return "vec2"; }
  static bool Read(Vec2& out, const Json& v, LoadContext&, std::string& err) {
    Vec2 read;
    if (!v.is_array() || v.size() != 2 || !ReadFloat(v[0], read.x) || !ReadFloat(v[1], read.y)) {
      err = "expects [x, y] within the float range";
      return false;
    }
    out = read;
    return true;
  }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static const char* TypeName() { return "vec3"; }
  static bool Read(Vec3& out, const Json& v, LoadContext&, std::string& err) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
      err = "expects [x, y] or [x, y, z]";
      return false;
    }
    float xyz[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!ReadFloat(v[i], xyz[i])) {
        err = "expects numbers within the float range";
        return false;
      }
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
  }
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Reads a resource field given as a path or null ("Sprite/Leaf"), looked up with
// find(runtime, path, why). A missing resource leaves null and logs `why` against the file and object,
// so the rest of a list keeps its places.
template <class R, class Find>
bool ReadResourcePath(R& out, const Json& v, LoadContext& ctx, std::string& err, const char* what, Find&& find) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_string()) {
    err = std::string("expects a ") + what + " path or null";
    return false;
  }
  Runtime* rt = CurrentRuntimeOrNull();
  if (!rt) {
    err = std::string("needs a running runtime to load ") + what + "s";
    return false;
  }
  std::string why;
  out = find(*rt, v.get<std::string>(), why);
  if (!out) ctx.Error(why);
  return true;
}

// Json for a reference in a dump: the object's path, "<gone>" or null.
Json DescribeReference(const Ref<GameObject>& object, bool gone);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>>> {
  static const char* TypeName() {
    if constexpr (std::is_base_of_v<GameObject, T>) return "GameObject";
    else return "component";
  }
  // A path string, or null for none. The target must be built from the same file or be live already.
  static bool Read(Ref<T>& out, const Json& v, LoadContext& ctx, std::string& err) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) {
      err = "expects an object path";
      return false;
    }
    std::string path = v.get<std::string>();
    std::string where = ctx.objectPath;
    ctx.Defer([&out, path, where, &ctx] {
      Ref<GameObject> object = ctx.FindObject(path);
      std::string saved = ctx.objectPath;
      ctx.objectPath = where;
      if (!object) {
        ctx.Error("reference to missing object '" + path + "'");
      } else if constexpr (std::is_base_of_v<GameObject, T>) {
        out = object;
      } else {
        out = object->GetComponent<T>();
        if (!out) ctx.Error("object '" + path + "' has no component of the referenced type");
      }
      ctx.objectPath = saved;
    });
    return true;
  }
  static Json Write(const Ref<T>& v) {
    if (v.IsNull()) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return DescribeReference(Ref<GameObject>(v), v.IsGone());
    } else {
      return DescribeReference(v->gameObject(), v.IsGone());
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return std::string("list of ") + FieldCodec<T>::TypeName(); }
  static bool Read(std::vector<T>& out, const Json& v, LoadContext& ctx, std::string& err) {
    if (!v.is_array()) {
      err = "expects a list";
      return false;
    }
    // References resolve later into the elements, so the vector must not move after this.
    out.assign(v.size(), T{});
    for (size_t i = 0; i < v.size(); ++i) {
      if (!FieldCodec<T>::Read(out[i], v[i], ctx, err)) {
        err = "element " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    return true;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

}  // namespace engine
