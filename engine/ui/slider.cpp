/*
 * Funnels value, range and rounding changes through Set, which constrains the number, compares it
 * with the stored one and only then notifies. Until the slider has an owner, values are stored
 * raw; OnAttached then constrains the result once, without an event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace engine {

float Slider::Constrain(float v) const {
  // std::clamp needs its lower bound first, so reversed limits are swapped here and min_ and max_
  // stay as given.
  float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(c) : c;
}

bool Slider::Set(float v, bool notify) {
  Ref<GameObject> owner = gameObject();
  if (std::isnan(v)) {
    LogWarning("slider '" + (owner ? owner->Path() : std::string("?")) + "': value NaN ignored");
    return false;
  }
  // While a scene builds the slider its fields arrive in any order; the range applies once attached.
  if (!owner) {
    value_ = v;
    return false;
  }
  float next = Constrain(v);
  if (next == value_) return false;
  // Stored before notifying, so a handler that sets the same value again meets the equality test
  // and the calls do not recurse.
  value_ = next;
  if (notify) {
    std::string name = "slider '" + owner->Path() + "'";
    InvokeAll(onValueChanged, name);
    // Loops over a copy, since a listener may add another and reallocate the vector.
    for (const auto& listener : std::vector(listeners_)) listener(value_);
  }
  return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Drag(float v) {
  if (!interactable || !isActiveAndEnabled()) return;
  Set(v, true);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  // Lowering the maximum to 0.5 under a value of 0.8 stores 0.5 and fires the event.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::OnAttached() {
  if (min_ > max_) {
    LogWarning("slider '" + gameObject()->Path() + "': minValue " + std::to_string(min_) + " is above maxValue " +
               std::to_string(max_) + "; the range is taken the other way round");
  }
  value_ = Constrain(value_);
}

PWH_REGISTER(Slider) {
  c.Property("minValue", &Slider::minValue, &Slider::SetMinValue);
  c.Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  c.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  c.Property("value", &Slider::value, &Slider::SetValue);
  c.Field("interactable", &Slider::interactable);
  c.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
