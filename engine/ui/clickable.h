#pragma once
// Something a click (a tap on a button, or the runner's "click" step) can press.

namespace engine {

class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual void Click() = 0;
};

}  // namespace engine
