// The stored last-play time: its encoding, decoding, parsing and the elapsed seconds.

#include <gtest/gtest.h>

#include "game/core/last_play_time.h"

using namespace last_play;

namespace {
constexpr int64_t kHour = 3600 * kTicksPerSecond;
// 2026-12-27 10:00 UTC in ticks since year 1.
constexpr int64_t kSomeUtc = 639'024'840'000'000'000;
// Has the shape Decode expects of a zone lookup, a time in and an offset in ticks out, but gives
// nine hours whatever the time.
int64_t Fixed(int64_t) { return 9 * kHour; }
}  // namespace

TEST(LastPlayTime, StoredFormIsTheUtcInstantWithBit63) {
  int64_t local = kSomeUtc + 9 * kHour;
  // Encode takes the local time and its offset and stores the difference, so 19:00 at UTC+9 is
  // kept as 10:00 UTC.
  int64_t stored = Encode(local, 9 * kHour);
  std::string text = FormatStored(stored);
  EXPECT_EQ(text.size(), 20u);
  EXPECT_EQ(text[0], '-');
  EXPECT_EQ(stored & ((int64_t{1} << 62) - 1), kSomeUtc);
  // The cast to unsigned makes the shift bring in zeros; the top two bits then read as binary 10,
  // which is 2.
  EXPECT_EQ((static_cast<uint64_t>(stored) >> 62), 2u) << "bit 63 set, bit 62 clear";
  EXPECT_EQ(Decode(stored, Fixed), local);
}

TEST(LastPlayTime, AChangeOfZoneBetweenRunsKeepsTheRealElapsedTime) {
  // Stored in UTC+9, read back two hours later in UTC-5.
  int64_t stored = Encode(kSomeUtc + 9 * kHour, 9 * kHour);
  auto minus5 = [](int64_t) { return -5 * kHour; };
  auto then = Decode(stored, minus5);
  ASSERT_TRUE(then);
  // Both times are local to UTC-5, so the offset cancels out and only the real two hours, 7200 s,
  // remain.
  int64_t nowLocal = kSomeUtc + 2 * kHour - 5 * kHour;
  EXPECT_EQ(SecondsBetween(*then, nowLocal), 7200);
}

TEST(LastPlayTime, DecodingRulesAtTheEdges) {
  auto none = [](int64_t) { return int64_t{0}; };
  struct Case {
    int64_t stored;
    std::optional<int64_t> local;
    const char* why;
  } cases[] = {
      {static_cast<int64_t>(uint64_t{1} << 63), 0, "year 1, first tick"},
      {Encode(kMaxTicks, 0), kMaxTicks, "last tick of year 9999"},
      {Encode(-kHour, 0), kTicksPerDay - kHour, "an hour before year 1 comes back one day later"},
      {12345, 12345, "bit 63 clear: ticks as they stand"},
      {kMaxTicks + 1, std::nullopt, "bit 63 clear beyond year 9999"},
      {Encode(kMaxTicks, 0) + 1, std::nullopt, "one tick past year 9999"},
  };
  // With a zero offset the decoded value is the stored instant itself, so the table shows the
  // range rules alone.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.stored, none), c.local) << c.why;
  // The zone offset near the ends: taken at the nearest representable time.
  int64_t askedAt = -1;
  // Records the time at which the offset is asked for. It starts at -1, which no valid time
  // equals, so 0 proves that the lookup ran and was given the first tick.
  auto spy = [&](int64_t t) {
    askedAt = t;
    return int64_t{0};
  };
  Decode(Encode(-kHour, 0), spy);
  EXPECT_EQ(askedAt, 0);
}

TEST(LastPlayTime, ParsingAcceptsWhiteSpaceAndSignsOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {"-8587334040000000000", -8587334040000000000},
      {"  42\n", 42},
      {"+7", 7},
      {"", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  // Text that is not wholly one number, or a number too large for 64 bits, gives no value instead
  // of a partial or clamped one.
  for (const auto& c : cases) EXPECT_EQ(ParseStored(c.text), c.value) << c.text;
}

TEST(LastPlayTime, ElapsedSecondsTruncateTowardZeroAndSaturate) {
  struct Case {
    double seconds;
    int32_t expected;
  } cases[] = {{59.9, 59}, {-0.5, 0}, {-1.5, -1}, {0, 0}, {1e10, INT32_MAX}, {-1e10, INT32_MIN}};
  const int64_t then = kSomeUtc;
  for (const auto& c : cases) {
    // Scaling to ticks before the cast keeps the fraction, so SecondsBetween has to do the
    // truncating: 59.9 gives 59 and -1.5 gives -1. Ten billion seconds exceed 32 bits and stop at
    // the limit.
    auto now = then + static_cast<int64_t>(c.seconds * kTicksPerSecond);
    EXPECT_EQ(SecondsBetween(then, now), c.expected) << c.seconds;
  }
}
