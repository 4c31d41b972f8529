#pragma once
// SpriteRenderer: shows a sprite at its object's transform. The renderer of a front end reads this
// state; headless, nothing draws. Switching it off (SetEnabled) or hiding the object hides the sprite.
//
// Simple draws the sprite once at the size its descriptor gives (pixels / pixelsPerUnit), times the
// object's scale. Tiled repeats it to fill `size` world units (times the scale), so a long platform
// shows its tile along the whole of its collider.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/named_enum.h"

namespace engine {

enum class SpriteDrawMode { Simple, Tiled };

inline constexpr EnumNames<SpriteDrawMode, 2> kSpriteDrawModeNames{{
    {"Simple", SpriteDrawMode::Simple},
    {"Tiled", SpriteDrawMode::Tiled},
}};

class SpriteRenderer : public Behaviour {
 public:
  SpriteRef sprite;  // null shows nothing
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // higher draws on top
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, Tiled only

  // Drawn this frame: switched on, on a shown object, with a sprite.
  bool visible() const { return isActiveAndEnabled() && sprite != nullptr; }
};

template <>
struct FieldCodec<SpriteDrawMode> {
  static const char* TypeName() { return "drawMode"; }
  static bool Read(SpriteDrawMode& out, const Json& v, LoadContext&, std::string& err) {
    return ReadNamedEnum(out, v, kSpriteDrawModeNames, err);
  }
  static Json Write(const SpriteDrawMode& v) { return WriteNamedEnum(v, kSpriteDrawModeNames); }
};

}  // namespace engine
