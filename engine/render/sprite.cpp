/*
 * Turns resource paths into shared, read-only sprites and keeps one cache of them per runtime.
 * Load and the scene field reader both end in Find, which looks in the cache, then for a JSON
 * descriptor, then for a bare PNG. A descriptor that exists but is bad fails the sprite even when
 * a PNG of the same name is there. Load logs the reason for a failure; Find hands it back.
 */
#include "engine/render/sprite.h"

#include <array>
#include <fstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

// Width and height from a PNG's header chunk; false when the file is not a PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // The 24 bytes are the 8-byte signature, the first chunk's length and type (4 each), then width
  // and height (4 each). A shorter file fails here, and the sizes stay untouched.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  auto be32 = [&](size_t at) {
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256.
    return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return true;
}

}  // namespace

SpriteRef Sprite::Load(std::string_view path) { return SpriteLibrary::Of(Runtime::Current()).Load(path); }

SpriteLibrary& SpriteLibrary::Of(Runtime& runtime) {
  if (auto* s = runtime.GetSystem<SpriteLibrary>()) return *s;
  return *runtime.AddSystem(std::make_unique<SpriteLibrary>(runtime));
}

SpriteRef SpriteLibrary::Load(std::string_view path) {
  std::string why;
  SpriteRef sprite = Find(path, why);
  if (!sprite) LogError(why);
  return sprite;
}

SpriteRef SpriteLibrary::Find(std::string_view path, std::string& why) {
  // Failures are not cached, so a missing sprite is looked for again at the next request.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::string name(path);
  // Checked before the path is joined to a file name, so a name that fails the check never reaches
  // the resource lookup.
  if (!IsSafeRelativePath(name)) {
    why = "sprite '" + name + "' is not a plain resource path";
    return nullptr;
  }
  const Resources& resources = runtime_.resources();
  auto sprite = std::make_shared<Sprite>();
  sprite->path = name;
  std::string base = "Resources/" + name;

  if (auto descriptor = resources.ReadFile(base + ".json")) {
    std::string parseError;
    auto parsed = ParseJsonText<Json>(*descriptor, parseError);
    if (!parsed) {
      why = "sprite '" + name + "': " + base + ".json is not valid JSON: " + parseError;
      return nullptr;
    }
    const Json& d = *parsed;
    if (!d.is_object()) {
      why = "sprite '" + name + "': " + base + ".json expects an object";
      return nullptr;
    }
    // The image is named relative to the descriptor: "Sprite/Leaf" gives the folder "Sprite/", and
    // a name without a slash gives none.
    std::string folder = name.find('/') == std::string::npos ? "" : name.substr(0, name.rfind('/') + 1);
    if (d.contains("image")) {
      std::string image = d["image"].is_string() ? d["image"].get<std::string>() : "";
      auto located = IsSafeRelativePath(image) ? resources.Locate("Resources/" + folder + image) : std::nullopt;
      if (!located) {
        why = "sprite '" + name + "': image '" + image + "' not found beside its descriptor";
        return nullptr;
      }
      sprite->image = *located;
      // Runs before the descriptor's own width and height are applied, so those override the
      // header's, each on its own.
      ReadPngSize(sprite->image, sprite->width, sprite->height);
    }
    // Sizes past this are damaged data; they are logged and left unset rather than converted.
    constexpr double kLargest = 1 << 20;
    // Gives 0 for a key that is missing, not a number, not above 0 or too large, and the callers
    // below then keep the value already set.
    auto positive = [&](const char* key) {
      if (!d.contains(key) || !d[key].is_number() || !(d[key].get<double>() > 0)) return 0.0;
      if (d[key].get<double>() > kLargest) {
        LogWarning("sprite '" + name + "': " + key + " is past " + std::to_string(static_cast<int>(kLargest)) + "; ignored");
        return 0.0;
      }
      return d[key].get<double>();
    };
    if (positive("width") > 0) sprite->width = static_cast<int>(positive("width"));
    if (positive("height") > 0) sprite->height = static_cast<int>(positive("height"));
    if (positive("pixelsPerUnit") > 0) sprite->pixelsPerUnit = static_cast<float>(positive("pixelsPerUnit"));
    if (d.contains("pivot")) {
      LoadContext ctx(base + ".json");
      std::string err;
      if (!FieldCodec<Vec2>::Read(sprite->pivot, d["pivot"], ctx, err)) {
        why = "sprite '" + name + "': pivot " + err;
        return nullptr;
      }
    }
  } else if (auto png = resources.Locate(base + ".png")) {
    sprite->image = *png;
    if (!ReadPngSize(*png, sprite->width, sprite->height)) {
      why = "sprite '" + name + "': " + base + ".png is not a PNG image";
      return nullptr;
    }
  } else {
    why = "sprite '" + name + "' not found (no " + base + ".png or .json)";
    return nullptr;
  }
  // Reached once the whole sprite has been read, so a half-filled one never enters the cache. From
  // here on it is shared as const.
  cache_.emplace(name, sprite);
  return sprite;
}

bool FieldCodec<SpriteRef>::Read(SpriteRef& out, const Json& v, LoadContext& ctx, std::string& err) {
  return ReadResourcePath(out, v, ctx, err, "sprite", [](Runtime& rt, const std::string& path, std::string& why) {
    // Uses the same cache as Load, so a field and a script that name one path share one sprite.
    return SpriteLibrary::Of(rt).Find(path, why);
  });
}

}  // namespace engine
