#pragma once
// Color: a tint in 0..1 per channel. Scene data writes it as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].

#include <string>

#include "engine/scene/field_codec.h"

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// Null when `text` is not "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out);
std::string ToHexColor(const Color& c);

template <>
struct FieldCodec<Color> {
  static const char* TypeName() { return "color"; }
  static bool Read(Color& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const Color& c) { return ToHexColor(c); }
};

}  // namespace engine
