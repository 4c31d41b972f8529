#pragma once
// What the UI shows this frame, in drawing order, for the painter and for the pointer: canvases by
// their sorting order (the one made first goes first when equal), each canvas's shown widgets depth
// first in child order, so a later one lies over an earlier one and children over their parent.
// Rectangles are logical screen pixels (origin bottom-left). A widget without a rectangle of its own
// (a button's caption) lies in its parent's.
//
// Pointers are valid for the frame they were collected in: nothing is destroyed while the front end
// paints or hit-tests.

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Runtime;
class GameObject;
class Image;
class Text;
class UIButton;
class Slider;
}  // namespace engine

namespace engine::desktop {

struct UiItem {
  const GameObject* object = nullptr;
  Rect rect;
  const Image* image = nullptr;  // each only when shown and switched on
  const Text* text = nullptr;
  UIButton* button = nullptr;
  Slider* slider = nullptr;
};

std::vector<UiItem> CollectUi(Runtime& runtime);

// What the pointer meets at a logical point: the topmost image, button or slider under it (labels let
// the pointer through), and the button or slider it belongs to (itself or its nearest ancestor). A
// panel's background blocks what lies below it and presses nothing.
struct UiHit {
  const UiItem* item = nullptr;
  UIButton* button = nullptr;
  Slider* slider = nullptr;
};
UiHit HitTest(const std::vector<UiItem>& items, Vec2 logical);

}  // namespace engine::desktop
