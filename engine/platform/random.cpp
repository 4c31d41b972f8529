/*
 * Keeps one seeded 64-bit engine per runtime and turns its output into ranged numbers. Both Range
 * overloads and Value advance that same engine, so adding, dropping or reordering a draw changes
 * the numbers that follow.
 */
#include "engine/platform/random.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Random::Random(uint64_t seed) : seed_(seed), engine_(seed) {}

Random& Random::Of(Runtime& rt) {
  if (auto* r = rt.GetSystem<Random>()) return *r;
  return *rt.AddSystem(std::make_unique<Random>(rt.config().seed));
}

Random& Random::Current() { return Of(Runtime::Current()); }

int Random::Range(int min, int max) {
  if (max <= min) {
    LogWarning("random: empty range [" + std::to_string(min) + ", " + std::to_string(max) + "); giving " +
               std::to_string(min));
    return min;
  }
  // Widened first because max - min can overflow int: INT_MIN to INT_MAX gives 4294967295.
  const uint64_t span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
  // Rejection keeps every value equally likely: draws in the last partial block of `span` are retried.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(int64_t{min} + static_cast<int64_t>(draw % span));
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
double Random::Value() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

float Random::Range(float min, float max) {
  // The negated test also sends a NaN bound to min.
  if (!(max > min)) return min;
  float v = min + static_cast<float>(Value()) * (max - min);
  return v < max ? v : std::nextafter(max, min);  // rounding to float can reach max
}

void Random::Reseed(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

}  // namespace engine
