/*
 * Civil dates are converted to and from 64-bit tick counts, with tick 0 at the start of year 1,
 * ten million ticks to a second and kMax as the last tick of year 9999. Unix seconds, differences
 * in seconds and ISO 8601 texts are built on the same count. Turning a date or a text into ticks
 * gives nullopt when it is malformed or out of range, whereas ToCivil takes the nearest end.
 */
#include "engine/platform/ticks.h"

#include <gtest/gtest.h>

namespace ticks = engine::ticks;
using ticks::CivilTime;

TEST(Ticks, KnownDatesConvertBothWays) {
  struct Case {
    CivilTime civil;
    int64_t ticks;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},                                  // the first tick
      {{1, 12, 31, 0, 0, 0, 0}, 314'496'000'000'000},              // year 1 is not a leap year
      {{1900, 3, 1, 0, 0, 0, 0}, 599'317'056'000'000'000},         // nor is 1900
      {{1970, 1, 1, 0, 0, 0, 0}, ticks::kUnixEpoch},
      {{2000, 2, 29, 12, 0, 0, 0}, 630'874'224'000'000'000},       // 2000 is
      {{2024, 12, 31, 23, 59, 59, 0}, 638'712'863'990'000'000},
      {{9999, 12, 31, 23, 59, 59, 9'999'999}, ticks::kMax},        // the last tick
  };
  // For example, 31 December of year 1 is day 364 counted from 0, and 364 * 864,000,000,000 ticks
  // a day gives 314,496,000,000,000. A leap year would make it day 365.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(ticks::FromCivil(c.civil), c.ticks);
    EXPECT_EQ(ticks::ToCivil(c.ticks), c.civil);
  }
  EXPECT_EQ(ticks::kMax, 3155378975999999999);
}

TEST(Ticks, EveryDayOfTheRangeRoundTrips) {
  CivilTime previous = ticks::ToCivil(0);
  // About 3.65 million days, so the checks inside are ASSERTs that stop at the first bad one. Day
  // 0 is already in `previous`.
  for (int64_t day = 1; day * ticks::kPerDay <= ticks::kMax; ++day) {
    // Seven hours past midnight brings the time of day into the round trip as well.
    const CivilTime c = ticks::ToCivil(day * ticks::kPerDay + ticks::kPerHour * 7);
    ASSERT_TRUE(ticks::IsValid(c));
    ASSERT_EQ(ticks::FromCivil(c), day * ticks::kPerDay + ticks::kPerHour * 7);
    // Consecutive days: the next day of the month, or the first of the next month.
    const bool nextDay = c.day == previous.day + 1 && c.month == previous.month && c.year == previous.year;
    const bool nextMonth = c.day == 1 && previous.day == ticks::DaysInMonth(previous.year, previous.month);
    ASSERT_TRUE(nextDay || nextMonth) << c.year << "-" << c.month << "-" << c.day;
    previous = c;
  }
  // The check for a new month looks only at the day being 1, so this end date is what catches a
  // month or year that fails to move on.
  EXPECT_EQ(previous.year, 9999);
  EXPECT_EQ(previous.month, 12);
  EXPECT_EQ(previous.day, 31);
}

TEST(Ticks, DatesThatDoNotExistAreRefused) {
  // Each entry has one field out of bounds; the last shows that the fraction stops at kPerSecond -
  // 1.
  const CivilTime bad[] = {
      {0, 12, 31, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
      {2024, 13, 1, 0, 0, 0, 0},     {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
      {2024, 1, 1, 0, 0, 60, 0},     {2024, 1, 1, 0, 0, 0, ticks::kPerSecond},
  };
  for (const auto& c : bad) EXPECT_EQ(ticks::FromCivil(c), std::nullopt) << c.year << "-" << c.month << "-" << c.day;
  EXPECT_TRUE(ticks::FromCivil({2024, 2, 29, 0, 0, 0, 0}));
  // Outside the range, ToCivil gives the nearest end.
  EXPECT_EQ(ticks::ToCivil(-1), ticks::ToCivil(0));
  EXPECT_EQ(ticks::ToCivil(ticks::kMax + 1), ticks::ToCivil(ticks::kMax));
}

TEST(Ticks, UnixSecondsAndDifferences) {
  EXPECT_EQ(ticks::FromUnixSeconds(0), ticks::kUnixEpoch);
  // One tick before the epoch is a tiny negative fraction of a second; plain integer division
  // would cut it to 0.
  EXPECT_EQ(ticks::ToUnixSeconds(ticks::kUnixEpoch - 1), -1) << "rounded toward the past";
  EXPECT_EQ(ticks::ToUnixSeconds(ticks::FromUnixSeconds(1'800'000'000)), 1'800'000'000);
  EXPECT_DOUBLE_EQ(ticks::SecondsBetween(0, 599 * ticks::kPerSecond / 10), 59.9);
  EXPECT_DOUBLE_EQ(ticks::SecondsBetween(ticks::kPerSecond, 0), -1.0);
}

TEST(Ticks, Iso8601WithOffsets) {
  // 10:00 in UTC+9 is 01:00 UTC.
  auto t = ticks::ParseIso8601("2026-12-27T10:00:00+09:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->utc, 639'339'300'000'000'000);
  EXPECT_EQ(t->offsetSeconds, 9 * 3600);
  EXPECT_EQ(ticks::FormatIso8601(t->utc, t->offsetSeconds), "2026-12-27T10:00:00+09:00");

  auto west = ticks::ParseIso8601("2026-12-26T20:00:00.5-05:00");
  ASSERT_TRUE(west);
  // 20:00:00.5 at UTC-5 is 01:00:00.5 UTC on the next day, half a second after the first text.
  EXPECT_EQ(west->utc, t->utc + ticks::kPerSecond / 2);
  EXPECT_EQ(west->offsetSeconds, -5 * 3600);
  EXPECT_EQ(ticks::ParseIso8601("0001-01-01T00:00:00Z")->utc, 0);
  EXPECT_EQ(ticks::ParseIso8601("9999-12-31T23:59:59.9999999Z")->utc, ticks::kMax);

  // Refused in turn: no offset, a space for the T, a day that does not exist, a short offset, an
  // instant an hour before tick 0, trailing text, an eighth fraction digit, and an empty text.
  for (const char* bad : {"2026-12-27T10:00:00", "2026-12-27 10:00:00Z", "2026-02-30T10:00:00Z",
                          "2026-12-27T10:00:00+9", "0001-01-01T00:00:00+01:00", "2026-12-27T10:00:00Zjunk",
                          "2026-12-27T10:00:00.12345678Z", ""}) {
    EXPECT_EQ(ticks::ParseIso8601(bad), std::nullopt) << bad;
  }
}
