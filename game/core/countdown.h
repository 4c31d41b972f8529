#pragma once
// The countdowns' one rounding rule: seconds to the nearest whole number, halves away from zero, and
// never a signed zero (-0.4 shows as 0). The overlay's ad countdown and the bosses' countdowns share it.

#include <cmath>

inline double CountdownSeconds(float seconds) {
  double rounded = std::round(double(seconds));
  return rounded == 0 ? 0.0 : rounded;
}
