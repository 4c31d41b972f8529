#pragma once
// Sprite: an image resource by path ("Sprite/Leaf"). It exists when an assets folder holds
// Resources/<path>.png or a small descriptor Resources/<path>.json:
//   { "image": "Leaf.png", "width": 64, "height": 64, "pixelsPerUnit": 100, "pivot": [0.5, 0.5] }
// (every key optional; "image" names a PNG beside the descriptor; a size left out is read from the PNG).
// Sprites are loaded once per runtime and shared; renderers read them, nothing writes them.
//
// SpriteRef is the handle fields hold. Null is a legal value (an image with nothing to show); a missing
// sprite is logged where it was asked for and gives null, never a crash.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/scene/field_codec.h"

namespace engine {

class Runtime;

struct Sprite {
  std::string path;              // the resource path it was loaded by
  std::filesystem::path image;   // the PNG, empty when the descriptor names none
  int width = 0, height = 0;     // pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

  // The sprite at `path` on the current runtime; null, with one log line, when there is none.
  static std::shared_ptr<const Sprite> Load(std::string_view path);
};

using SpriteRef = std::shared_ptr<const Sprite>;

// The runtime's sprite cache.
class SpriteLibrary : public EngineSystem {
 public:
  explicit SpriteLibrary(Runtime& runtime) : runtime_(runtime) {}
  static SpriteLibrary& Of(Runtime& runtime);

  // Null, with one log line, when the sprite is missing or its descriptor is bad.
  SpriteRef Load(std::string_view path);
  // Null and the reason in `why`, without logging (the scene loader logs with its own context).
  SpriteRef Find(std::string_view path, std::string& why);

 private:
  Runtime& runtime_;
  std::map<std::string, SpriteRef, std::less<>> cache_;
};

// A sprite field is its path, or null for none.
template <>
struct FieldCodec<SpriteRef> {
  static const char* TypeName() { return "sprite"; }
  static bool Read(SpriteRef& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const SpriteRef& v) { return v ? Json(v->path) : Json(nullptr); }
};

}  // namespace engine
