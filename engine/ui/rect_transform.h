#pragma once
// RectTransform: the rectangle of a widget, placed against its parent's rectangle.
//
// The anchor is a point of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right);
// anchoredPosition is the offset in pixels from that point to this rectangle's pivot, which is a point
// of this rectangle in the same 0..1 terms. A parent without a RectTransform, and the canvas object
// itself, stand for the whole screen.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Rect {
  Vec2 min;   // bottom-left, pixels
  Vec2 size;  // pixels
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  Vec2 centre() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
};

class RectTransform : public Component {
 public:
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  // Where the widget lies on the screen this frame.
  Rect screenRect() const;
};

}  // namespace engine
