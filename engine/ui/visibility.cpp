/*
 * Forwards Show and Hide, which scene handlers can call by name, to the target's active state;
 * without a target the call changes nothing and logs this object's path.
 */
#include "engine/ui/visibility.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace engine {

void Visibility::Set(bool shown) {
  if (target) {
    target->SetActive(shown);
  } else {
    LogWarning("Visibility on '" + gameObject()->Path() + "': no target (unset or gone); nothing to show or hide");
  }
}

PWH_REGISTER(Visibility) {
  c.Field("target", &Visibility::target);
  c.Method("Show", &Visibility::Show);
  c.Method("Hide", &Visibility::Hide);
}

}  // namespace engine
