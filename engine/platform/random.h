#pragma once
// Random: the game's one random source, seeded from the host setting (the runner's --seed), so a
// replayed run draws the same numbers. The generator and the range reduction are our own code over
// the standard's fully specified mt19937_64, so a seed gives the same draws on every toolchain.

#include <cstdint>
#include <random>

#include "engine/core/system.h"

namespace engine {

class Runtime;

class Random : public EngineSystem {
 public:
  explicit Random(uint64_t seed);
  static Random& Of(Runtime& rt);
  static Random& Current();

  // A uniform integer in [min, max). An empty range (max <= min) gives min, with a warning.
  int Range(int min, int max);
  // A uniform float in [min, max); an empty range gives min.
  float Range(float min, float max);
  // A uniform double in [0, 1).
  double Value();

  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

 private:
  uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace engine
