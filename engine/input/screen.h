#pragma once
// Screen: the display size in pixels. It is a host setting (RuntimeConfig), so it is known before any
// behaviour is constructed: the ball works out its aspect ratio in a field initialiser.

namespace engine {

class Screen {
 public:
  // The current runtime's screen; without a runtime, the host defaults.
  static int width();
  static int height();
};

}  // namespace engine
