#pragma once
// Slider: a value between minValue and maxValue with a value-changed event.
//
// The event rule: onValueChanged fires whenever the stored value changes, whether the player dragged
// the handle or code called SetValue, and never when a set leaves the value as it was (after clamping
// and rounding). SetValueWithoutNotify changes it silently. The value a scene gives is not an event:
// it is the slider's starting state. Scene handlers run first, in their order, then code listeners;
// each reads the new value from the slider. A hidden slider still fires for code sets, since game
// code keeps settings sliders in step with the save record while their screen is closed.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Slider : public Behaviour {
 public:
  bool interactable = true;  // only the player's drags are refused when false
  std::vector<UiCall> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The player's drag: as SetValue, on a shown, switched-on, interactable slider only.
  void Drag(float v);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding re-applies it to the value (and fires if that changes it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

 protected:
  void OnAttached() override;

 private:
  float Constrain(float v) const;
  bool Set(float v, bool notify);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
