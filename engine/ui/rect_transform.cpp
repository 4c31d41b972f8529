/*
 * Works out a widget's screen rectangle on demand by recursing up the parents, with nothing
 * cached, so a moved parent shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect RectTransform::screenRect() const {
  Rect screen{{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  Ref<GameObject> self = gameObject();
  if (!self) return screen;
  if (self->GetComponent<Canvas>()) return screen;
  Rect parent = screen;
  if (Ref<GameObject> up = self->parent()) {
    if (auto parentRect = up->GetComponent<RectTransform>()) parent = parentRect->screenRect();
  }
  // With a parent at (100, 50) sized 200 by 100, a centred anchor, offset (10, 0) and a centred 40
  // by 20 widget, the pivot lands at (210, 100) and the bottom-left corner at (190, 90).
  Vec2 anchorPoint{parent.min.x + anchor.x * parent.size.x, parent.min.y + anchor.y * parent.size.y};
  Vec2 pivotPoint = anchorPoint + anchoredPosition;
  return {{pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y}, size};
}

PWH_REGISTER(RectTransform) {
  c.Field("anchoredPosition", &RectTransform::anchoredPosition);
  c.Field("size", &RectTransform::size);
  c.Field("anchor", &RectTransform::anchor);
  c.Field("pivot", &RectTransform::pivot);
}

}  // namespace engine
