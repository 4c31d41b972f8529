#pragma once
// Scene data writes an enum as one of its names ("Tiled", "MiddleLeft"). A codec of such a field is two
// calls over the enum's table of names:
//
//   template <> struct FieldCodec<SpriteDrawMode> {
//     static const char* TypeName() { return "drawMode"; }
//     static bool Read(SpriteDrawMode& out, const Json& v, LoadContext&, std::string& err) {
//       return ReadNamedEnum(out, v, kDrawModeNames, err);
//     }
//     static Json Write(const SpriteDrawMode& v) { return WriteNamedEnum(v, kDrawModeNames); }
//   };

#include <array>
#include <string>
#include <utility>

#include "engine/scene/field_codec.h"

namespace engine {

template <class E, size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

template <class E, size_t N>
bool ReadNamedEnum(E& out, const Json& v, const EnumNames<E, N>& names, std::string& err) {
  if (v.is_string()) {
    for (const auto& [name, value] : names) {
      if (v.get<std::string>() == name) {
        out = value;
        return true;
      }
    }
  }
  err = "expects one of";
  for (size_t i = 0; i < N; ++i) err += std::string(i ? ", " : " ") + names[i].first;
  return false;
}

template <class E, size_t N>
Json WriteNamedEnum(const E& v, const EnumNames<E, N>& names) {
  for (const auto& [name, value] : names) {
    if (value == v) return name;
  }
  return nullptr;
}

}  // namespace engine
