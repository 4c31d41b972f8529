#pragma once
// Helpers shared by the select screens' tests: small select scenes built from the parts a test names,
// the record fields by record and name, and the look of an image.

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/core/data_controller.h"
#include "support/harness.h"

namespace selecttest {

enum class Rec { First, Second };

inline int32_t* Field(Rec record, const std::string& name) {
  auto controller = DataController::Instance();
  return record == Rec::First ? controller->gameData().Int(name) : controller->gameData2().Int(name);
}

// Sets a field that must exist.
inline void Set(Rec record, const std::string& name, int32_t value) {
  int32_t* field = Field(record, name);
  if (!field) throw std::logic_error("no save field " + name);
  *field = value;
}

inline int32_t Get(Rec record, const std::string& name) {
  int32_t* field = Field(record, name);
  if (!field) throw std::logic_error("no save field " + name);
  return *field;
}

// The sprite path of the Image on the object at `path` ("" for none, "?" when there is no image).
inline std::string Look(pwhtest::Harness& h, const std::string& path) {
  auto image = h.Get<engine::Image>(path);
  if (!image) return "?";
  return image->sprite ? image->sprite->path : "";
}

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A select scene: the behaviour `component` on "Manager" with the given fields (field name -> object
// name), and a root object with an Image of the locked look for each of `images`; each of `hidden`
// is a hidden root object.
inline std::string SceneWith(const std::string& component, const std::vector<std::pair<std::string, std::string>>& fields,
                             const std::vector<std::string>& images, const std::vector<std::string>& hidden = {},
                             const std::vector<std::string>& bare = {}) {
  std::string json = R"({"objects": [{"name": "Manager", "components": [{"type": )" + Quoted(component);
  for (const auto& [field, object] : fields) json += ", " + Quoted(field) + ": " + Quoted(object);
  json += "}]}";
  for (const auto& name : images) {
    json += R"(, {"name": )" + Quoted(name) + R"(, "components": [{"type": "Image", "sprite": "Sprite/MapLocked"}]})";
  }
  for (const auto& name : hidden) json += R"(, {"name": )" + Quoted(name) + R"(, "active": false})";
  for (const auto& name : bare) json += R"(, {"name": )" + Quoted(name) + "}";
  return json + "]}";
}

inline std::vector<std::string> MapNames(int skip = 0) {
  std::vector<std::string> names;
  for (int k = 1; k <= 20; ++k) {
    if (k != skip) names.push_back("Map" + std::to_string(k));
  }
  return names;
}

}  // namespace selecttest
