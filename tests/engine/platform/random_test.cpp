/*
 * Integer and float draws are checked for repeatability and for their bounds. They come from the
 * runtime's own source, seeded through the harness config, or from a Random built directly with a
 * seed, and equal seeds must give the same sequence both ways. Fixed seeds also keep the coverage
 * loop from passing on one run and failing on the next.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/harness.h"

using engine::Random;

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
  auto draws = [](uint64_t seed) {
    pwhtest::Harness h;
    h.config.seed = seed;
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::Of(h.rt()).Range(1, 1000));
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));

  Random r(7);
  std::vector<int> again;
  for (int i = 0; i < 50; ++i) again.push_back(r.Range(1, 1000));
  EXPECT_EQ(again, draws(7)) << "the runtime's source is seeded from the host setting";
  r.Reseed(7);
  EXPECT_EQ(r.Range(1, 1000), again.front());
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
  Random r(1);
  struct Case {
    int min;
    int max;
  };
  for (const Case c : {Case{1, 1000}, Case{0, 2}, Case{-5, 5}, Case{3, 4}}) {
    std::vector<int> seen(c.max - c.min, 0);
    for (int i = 0; i < 20000; ++i) {
      // The widest case has 999 values, so 20,000 draws give about 20 for each. Subtracting min
      // turns a value into its slot: with min -5, a draw of -5 counts in slot 0.
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[v - c.min];
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "value " << c.min + int(i) << " never drawn";
  }
  // The widest range does not overflow.
  const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, EmptyRangeGivesMinWithAWarning) {
  pwhtest::LogCapture log;
  Random r(1);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(log.Count("empty range"), 2);
  EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(Random, FloatRangeIsHalfOpen) {
  Random r(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Range(-1.f, 1.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LT(v, 1.f);
  }
}
