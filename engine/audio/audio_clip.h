#pragma once
// AudioClip: a sound resource by path ("Sound/jump"), found as Resources/<path>.wav or .ogg in an
// assets folder. Clips are loaded once per runtime and shared. A missing clip is logged where it was
// asked for and gives null; playing a null clip does nothing (it was reported already).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/field_codec.h"

namespace engine {

struct AudioClip {
  std::string path;            // the resource path it was loaded by
  std::filesystem::path file;  // the .wav or .ogg
  double length = 0;           // seconds; 0 when the format's length is not read (ogg)

  // The clip at `path` on the current runtime; null, with one log line, when there is none.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip field is its path, or null for none.
template <>
struct FieldCodec<AudioClipRef> {
  static const char* TypeName() { return "clip"; }
  static bool Read(AudioClipRef& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const AudioClipRef& v) { return v ? Json(v->path) : Json(nullptr); }
};

}  // namespace engine
