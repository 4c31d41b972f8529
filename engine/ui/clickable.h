#pragma once
// Something a click (a tap on a button, or the runner's "click" step) can press.

namespace engine {

class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual void Click() = 0;
  // False when a player could not press it now (hidden, switched off, greyed out): the runner's click
  // then fails instead of pressing what nobody can.
  virtual bool CanBeClicked() const { return true; }
};

}  // namespace engine
