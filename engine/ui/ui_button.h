#pragma once
// UIButton: a widget the player taps. (Not "Button": the game has a gate switch of that name.)
//
// A click calls the handlers bound in scene data, in their order, then code listeners. A hidden,
// switched-off or non-interactable button ignores clicks, as a greyed-out button does on a phone. The
// runner's {"click": "Canvas/Play"} step presses it through Clickable.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/clickable.h"
#include "engine/ui/ui_call.h"

namespace engine {

class UIButton : public Behaviour, public Clickable {
 public:
  bool interactable = true;
  std::vector<UiCall> onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Click() override;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
