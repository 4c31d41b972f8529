/*
 * Finds a canvas by testing the object itself and then climbing parent by parent, so among nested
 * canvases the innermost wins.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/registry.h"

namespace engine {

Ref<Canvas> Canvas::Above(const GameObject& object) {
  if (auto here = object.GetComponent<Canvas>()) return here;
  for (Ref<GameObject> up = object.parent(); up; up = up->parent()) {
    if (auto found = up->GetComponent<Canvas>()) return found;
  }
  return {};
}

PWH_REGISTER(Canvas) { c.Field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
