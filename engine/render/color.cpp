/*
 * Converts colours between scene data and floats: hex text or a number array on the way in,
 * eight-digit hex on the way out. Both readers fill a local array first, so a failed read leaves
 * the caller's colour as it was.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so "#FF8000" becomes 1, 128/255, 0 and
  // keeps the preset alpha of 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]);
    int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string ToHexColor(const Color& c) {
  // Clamping keeps each channel to two digits, so the text fits its ten bytes with the terminator;
  // 0.5 gives 127.5, rounded to 128 and written as 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

bool FieldCodec<Color>::Read(Color& out, const Json& v, LoadContext&, std::string& err) {
  if (v.is_string()) {
    if (ParseHexColor(v.get<std::string>(), out)) return true;
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float rgba[4] = {0, 0, 0, 1};
    bool numbers = true;
    for (size_t i = 0; i < v.size(); ++i) numbers = numbers && ReadFloat(v[i], rgba[i]);
    if (numbers) {
      out = {rgba[0], rgba[1], rgba[2], rgba[3]};
      return true;
    }
  }
  err = "expects \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
  return false;
}

}  // namespace engine
