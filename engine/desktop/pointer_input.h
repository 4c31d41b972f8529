#pragma once
// PointerInput: the mouse, the touch screen and the keys, turned into what the game reads.
//
// - Touches: the left mouse button held and each finger down, in logical screen pixels (origin
//   bottom-left) mapped back through the letterbox. A press that starts on a bar is not a touch; a
//   held one that moves onto a bar stays on the picture's edge. A press that begins and ends between
//   two frames is still seen for one frame.
// - Buttons: pressing and releasing over the same button clicks it; only the topmost shown button
//   under the pointer counts, and a panel's background blocks what lies below it (ui_layout.h).
//   Pressing a slider moves its value to the pointer and dragging keeps moving it.
// - Escape (and a keyboard's Back key) is the phone's back key, held while held.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/desktop/letterbox.h"

namespace engine {
class Runtime;
struct InputState;
class UIButton;
class Slider;
}  // namespace engine

namespace engine::desktop {

class PointerInput {
 public:
  // Window pixels to output pixels (1 unless the renderer draws at a higher density).
  void SetPixelRatio(Vec2 ratio) { ratio_ = ratio; }
  // Takes a mouse, finger or key event; false when it is none of these.
  bool Handle(const SDL_Event& event, Runtime& runtime, const Letterbox& box, Vec2 windowSize);
  // This frame's touches and back key into the game's input.
  void Apply(InputState& state);
  // Everything lifts, without clicking (the window lost focus).
  void LiftAll();

  const UIButton* pressedButton() const;

 private:
  struct Pointer {
    int64_t id = 0;  // -1 the mouse, else the finger
    Vec2 logical;
    bool down = true;
  };
  void Press(int64_t id, Vec2 output, Runtime& runtime, const Letterbox& box);
  void Move(int64_t id, Vec2 output, const Letterbox& box);
  void Lift(int64_t id, Vec2 output, Runtime& runtime, const Letterbox& box);
  Pointer* Find(int64_t id);

  Vec2 ratio_{1, 1};
  std::vector<Pointer> pointers_;  // in the order they came down; lifted ones stay until applied
  bool backDown_ = false;
  bool backTapped_ = false;  // went down since the last frame
  Ref<UIButton> pressed_;
  int64_t pressedBy_ = 0;
  Ref<Slider> dragging_;
  int64_t draggedBy_ = 0;
};

}  // namespace engine::desktop
