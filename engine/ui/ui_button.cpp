/*
 * Runs scene handlers through InvokeAll, then a copy of the listener list, so a listener may add
 * others, which first run on the next click.
 */
#include "engine/ui/ui_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace engine {

void UIButton::Click() {
  if (!CanBeClicked()) return;
  InvokeAll(onClick, "button '" + gameObject()->Path() + "'");
  for (const auto& listener : std::vector(listeners_)) listener();
}

PWH_REGISTER(UIButton) {
  c.Field("interactable", &UIButton::interactable);
  c.Field("onClick", &UIButton::onClick);
}

}  // namespace engine
