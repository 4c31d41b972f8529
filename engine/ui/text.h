#pragma once
// Text: a label. The text is UTF-8 (Hangul included) and is kept exactly as set: rich-text tags such
// as <color=#F43F3F><size=40>...</size></color> stay in it and are interpreted by the renderer.
// A label lies in its own rectangle, or in its parent's when it has none (a button's caption), and
// is centred there unless its alignment says otherwise; long lines wrap at spaces.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/color.h"
#include "engine/scene/named_enum.h"

namespace engine {

// Where the lines sit in the rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

class Text : public Behaviour {
 public:
  std::string text;
  int fontSize = 32;  // pixels
  Color color;
  bool richText = true;  // false: a renderer shows tags as plain characters
  TextAnchor alignment = TextAnchor::MiddleCenter;

  bool visible() const { return isActiveAndEnabled(); }
};

template <>
struct FieldCodec<TextAnchor> {
  static const char* TypeName() { return "alignment"; }
  static bool Read(TextAnchor& out, const Json& v, LoadContext&, std::string& err) {
    return ReadNamedEnum(out, v, kTextAnchorNames, err);
  }
  static Json Write(const TextAnchor& v) { return WriteNamedEnum(v, kTextAnchorNames); }
};

}  // namespace engine
