/*
 * Turns window events into a list of pointers and into actions on buttons and sliders. Handle
 * scales each position to output pixels and passes it to Press, Move or Lift under the pointer's
 * id. Widgets react at once, inside Handle, while touches and the back key wait for Apply, which
 * hands them over and then drops the lifted pointers. Apply is therefore meant to run once per
 * frame, after that frame's events.
 */
#include "engine/desktop/pointer_input.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/desktop/ui_layout.h"
#include "engine/input/input_state.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_button.h"

namespace engine::desktop {
namespace {

constexpr int64_t kMouse = -1;

void DragTo(Slider& slider, float logicalX) {
  auto rect = slider.gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  Rect r = rect->screenRect();
  // The pointer's place along the width becomes a share from 0 to 1: x = 450 on a slider from 400
  // to 600 gives 0.25, so a range of 0 to 10 is set to 2.5. A slider without width takes its
  // minimum.
  float f = r.size.x > 0 ? std::clamp((logicalX - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
  slider.Drag(slider.minValue() + f * (slider.maxValue() - slider.minValue()));
}

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

bool PointerInput::Handle(const SDL_Event& e, Runtime& runtime, const Letterbox& box, Vec2 windowSize) {
  auto mouseAt = [this](int x, int y) {
    return Vec2{static_cast<float>(x) * ratio_.x, static_cast<float>(y) * ratio_.y};
  };
  // SDL gives finger positions as shares of the window, not pixels, so they need the window's size
  // before the ratio: 0.5 in a 1280 wide window at ratio 2 is output pixel 1280.
  auto fingerAt = [&](float x, float y) {
    return Vec2{x * windowSize.x * ratio_.x, y * windowSize.y * ratio_.y};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends mouse events made from touches; letting them through would count one finger
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Press(kMouse, mouseAt(e.button.x, e.button.y), runtime, box);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Move(kMouse, mouseAt(e.motion.x, e.motion.y), box);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Lift(kMouse, mouseAt(e.button.x, e.button.y), runtime, box);
      return true;
    case SDL_FINGERDOWN:
      Press(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y), runtime, box);
      return true;
    case SDL_FINGERMOTION:
      Move(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y), box);
      return true;
    case SDL_FINGERUP:
      Lift(e.tfinger.fingerId, fingerAt(e.tfinger.x, e.tfinger.y), runtime, box);
      return true;
    case SDL_KEYDOWN:
      if (IsBackKey(e.key.keysym.sym) && !e.key.repeat) {
        backDown_ = true;
        // Kept apart from backDown_ so that a key pressed and released between two frames still
        // reaches Apply.
        backTapped_ = true;
      }
      return true;
    case SDL_KEYUP:
      if (IsBackKey(e.key.keysym.sym)) backDown_ = false;
      return true;
    default:
      return false;
  }
}

PointerInput::Pointer* PointerInput::Find(int64_t id) {
  // Lifted pointers are passed over, so an id that comes down again before Apply gets an entry of
  // its own.
  for (auto& p : pointers_) {
    if (p.id == id && p.down) return &p;
  }
  return nullptr;
}

void PointerInput::Press(int64_t id, Vec2 output, Runtime& runtime, const Letterbox& box) {
  if (!box.OnPicture(output) || Find(id)) return;
  Vec2 logical = box.ToLogical(output);
  // Recorded before the widget check, so a second finger still counts as a touch while another
  // holds a button or slider.
  pointers_.push_back({id, logical, true});
  if (pressed_ || dragging_) return;  // one widget at a time, as on the phone
  UiHit hit = HitTest(CollectUi(runtime), logical);
  if (hit.button && hit.button->interactable) {
    pressed_ = RefTo(*hit.button);
    pressedBy_ = id;
  } else if (hit.slider) {
    dragging_ = RefTo(*hit.slider);
    draggedBy_ = id;
    DragTo(*dragging_, logical.x);
    runtime.FlushDestroyed();
  }
}

void PointerInput::Move(int64_t id, Vec2 output, const Letterbox& box) {
  Pointer* p = Find(id);
  if (!p) return;
  p->logical = box.Clamp(box.ToLogical(output));
  if (dragging_ && draggedBy_ == id) DragTo(*dragging_, p->logical.x);
}

void PointerInput::Lift(int64_t id, Vec2 output, Runtime& runtime, const Letterbox& box) {
  Pointer* p = Find(id);
  if (!p) return;
  p->logical = box.Clamp(box.ToLogical(output));
  p->down = false;
  if (dragging_ && draggedBy_ == id) dragging_.Reset();
  if (pressed_ && pressedBy_ == id) {
    Ref<UIButton> button = pressed_;
    // Emptied before the click, so whatever Click sets off already finds pressedButton() null; the
    // local copy keeps hold of the target.
    pressed_.Reset();
    UiHit hit = HitTest(CollectUi(runtime), p->logical);
    if (button && hit.button == button.get()) {
      button->Click();
      runtime.FlushDestroyed();
    }
  }
}

void PointerInput::Apply(InputState& state) {
  state.touches.clear();
  for (const auto& p : pointers_) state.touches.push_back(p.logical);
  // Erased only after the touches were copied, which gives a lifted pointer its last frame.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  state.backHeld = backDown_ || backTapped_;
  backTapped_ = false;
}

void PointerInput::LiftAll() {
  // With the list empty, a later move or release of a pointer that was held finds no entry and
  // does nothing.
  pointers_.clear();
  pressed_.Reset();
  dragging_.Reset();
  backDown_ = false;
  backTapped_ = false;
}

const UIButton* PointerInput::pressedButton() const { return pressed_ ? pressed_.get() : nullptr; }

}  // namespace engine::desktop
