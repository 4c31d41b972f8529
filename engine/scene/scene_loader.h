#pragma once
// SceneLoader: builds scene objects from scene and template JSON.
//
// An object:
//   { "name": "Ball", "tag": "Player", "layer": 8, "active": true, "kept": false,
//     "position": [x, y, z], "rotation": degrees, "scale": [sx, sy],
//     "components": [ { "type": "BallCtrl5", "enabled": true, "bounce": 12.5 }, ... ],
//     "children": [ ... ] }
// or an instance of a template with a few overrides:
//   { "template": "Prefabs/ball1", "name": "Ball", "position": [0, 1] }
// A scene file is { "objects": [ ... ] }; a template file is one object.
//
// Building runs in two passes: every object and component of the file is made and its fields set
// (references between objects resolve once all exist), then Awake / OnEnable run in file order.
// Bad data never stops a load: the offending object, component or field is logged with the file and
// the object's path and left out, and the rest is built.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/load_context.h"
#include "engine/scene/resources.h"

namespace engine {

class Runtime;

class SceneLoader {
 public:
  explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

  // The scene file, parsed and checked to be { "objects": [ ... ] }: null, with why in `why`, if it is
  // missing or no scene. The runtime reads a scene before it unloads the current one, so a scene that
  // cannot be built leaves the current one in place.
  std::shared_ptr<const Json> ReadScene(std::string_view sceneName, std::string& why);
  // Builds a scene from ReadScene's data into the runtime and awakens it.
  void BuildScene(std::string_view sceneName, const Json& data);

  // Builds a template under `parent` (or as a root) and awakens it.
  Ref<GameObject> Instantiate(std::string_view templatePath, std::optional<Vec3> position,
                              const Ref<GameObject>& parent);

  // Builds objects from JSON without awakening them (tests and the two passes above).
  std::vector<std::shared_ptr<GameObject>> BuildObjects(const Json& objects,
                                                        const std::shared_ptr<GameObject>& parent,
                                                        LoadContext& ctx);

 private:
  std::shared_ptr<GameObject> BuildObject(const Json& data, const std::shared_ptr<GameObject>& parent,
                                          LoadContext& ctx, int depth);
  void BuildComponent(GameObject& object, const Json& data, LoadContext& ctx);
  std::shared_ptr<GameObject> BuildTemplateInstance(std::string_view path,
                                                    const std::shared_ptr<GameObject>& parent,
                                                    LoadContext& ctx, int depth);
  void ApplyObjectProperties(GameObject& object, const Json& data, LoadContext& ctx, bool isTemplateInstance);

  Runtime& runtime_;
};

}  // namespace engine
