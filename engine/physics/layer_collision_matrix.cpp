/*
 * Applies a scene's layer rules to the physics world's matrix in Awake and undoes them in
 * OnDestroy. Only pairs whose state flips are recorded, each with its earlier state, and the undo
 * walks that record.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {
bool Valid(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayers; }
}  // namespace

void LayerCollisionMatrix::Awake() {
  auto& world = PhysicsWorld::Current();
  auto meets = [this](int b) { return std::find(meetOnly.begin(), meetOnly.end(), b) != meetOnly.end(); };
  // A bad entry is only reported: b below stays within 0..31, so it matches nothing.
  for (int partner : meetOnly) {
    if (!Valid(partner)) LogError("LayerCollisionMatrix on '" + gameObject()->Path() + "': meetOnly layer " +
                                  std::to_string(partner) + " is outside 0..31; skipped");
  }
  for (int a : layers) {
    if (!Valid(a)) {
      LogError("LayerCollisionMatrix on '" + gameObject()->Path() + "': layer " + std::to_string(a) +
               " is outside 0..31; skipped");
      continue;
    }
    for (int b = 0; b < PhysicsWorld::kLayers; ++b) {
      bool before = world.GetIgnoreLayerCollision(a, b);
      // With layers {8} and meetOnly {0}, pair 8/0 collides while 8/1 to 8/31, 8/8 included, are
      // ignored.
      bool ignore = !meets(b);
      if (before == ignore) continue;
      changed_.push_back({a, b, before});
      world.IgnoreLayerCollision(a, b, ignore);
    }
  }
}

void LayerCollisionMatrix::OnDestroy() {
  // With layers {8, 9} and meetOnly {8} on an all-colliding matrix, row 8 ignores pair 8/9 and row
  // 9 lets it collide again; undone backwards, it ends colliding.
  auto& world = PhysicsWorld::Current();
  // Newest first, so a pair changed twice ends as it was before the first change.
  for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) world.IgnoreLayerCollision(it->a, it->b, it->ignoredBefore);
  changed_.clear();
}

PWH_REGISTER(LayerCollisionMatrix) {
  c.Field("layers", &LayerCollisionMatrix::layers);
  c.Field("meetOnly", &LayerCollisionMatrix::meetOnly);
}

}  // namespace engine
