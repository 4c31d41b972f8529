#pragma once
// JSON descriptions of scene state, for the runner's dumps and for tests.

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace engine {

using Json = nlohmann::ordered_json;

// {"path", "name", "tag", "layer", "active", "position": [x, y, z], "components": [...]}; each
// component lists its registered fields with their current values.
Json DescribeObject(const GameObject& object);
// {"scene", "buildIndex", "objects": [...]}: every live object, or `root` and its descendants.
Json DescribeScene(const GameObject* root = nullptr);
// Every registered class with its fields and methods callable by name.
Json DescribeClasses();

}  // namespace engine
