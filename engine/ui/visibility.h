#pragma once
// Visibility: a generic show and hide a button can bind, for panels that no game handler closes
// (a notice with only a close control):
//   {"type": "Visibility", "target": "Canvas/Notice"}  and on the button
//   {"target": "Canvas/Notice/Close", "component": "Visibility", "method": "Hide"}

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Visibility : public Behaviour {
 public:
  Ref<GameObject> target;  // the object shown or hidden

  void Show() { Set(true); }
  void Hide() { Set(false); }

 private:
  void Set(bool shown);
};

}  // namespace engine
