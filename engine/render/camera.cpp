/*
 * Finds the main camera and converts between screen pixels and world units. The search result is
 * cached against the runtime's scene version, while both conversions read the object's position
 * and the screen size afresh at each call, so they follow a moving camera or a resized window.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/screen.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {
// The answer holds until an object or component is made, removed, shown, hidden, retagged or switched
// (Runtime::sceneVersion); the ball asks every physics step.
struct MainCache {
  // The highest value stands for "not searched yet", so the first call does the search.
  uint64_t version = ~uint64_t{0};
  WeakRef<Camera> camera;
};
MainCache g_main;
}  // namespace

Ref<Camera> Camera::main() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return {};
  if (g_main.version == Runtime::sceneVersion()) return g_main.camera.Lock();
  Ref<Camera> found;
  for (const auto& object : rt->FindGameObjectsWithTag("MainCamera")) {
    for (const auto& camera : object->GetComponents<Camera>()) {
      if (camera->enabled()) {
        found = camera;
        break;
      }
    }
    // The inner break leaves just the component loop; this one ends the search at the first object
    // with a switched-on camera.
    if (found) break;
  }
  // A null result is stored too, so a scene without a main camera is not searched again until the
  // version changes.
  g_main = {Runtime::sceneVersion(), found};
  return found;
}

float Camera::aspect() const {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 centre = transform().position();
  float halfW = static_cast<float>(Screen::width()) * 0.5f;
  float halfH = static_cast<float>(Screen::height()) * 0.5f;
  if (halfW <= 0 || halfH <= 0) return {centre.x, centre.y, 0};
  // On a 1920x1080 screen with size 5 and the camera at the origin, x = 1920 gives (1920 - 960) /
  // 960 * 5 * 1.778, about 8.89.
  return {centre.x + (screen.x - halfW) / halfW * orthographicSize * aspect(),
          centre.y + (screen.y - halfH) / halfH * orthographicSize, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 centre = transform().position();
  float halfW = static_cast<float>(Screen::width()) * 0.5f;
  float halfH = static_cast<float>(Screen::height()) * 0.5f;
  // A view without height would divide by zero, so the point is put at the middle of the screen.
  if (orthographicSize <= 0) return {halfW, halfH, 0};
  return {halfW + (world.x - centre.x) / (orthographicSize * aspect()) * halfW,
          halfH + (world.y - centre.y) / orthographicSize * halfH, 0};
}

PWH_REGISTER(Camera) { c.Field("orthographicSize", &Camera::orthographicSize); }

}  // namespace engine
