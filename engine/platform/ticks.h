#pragma once
// Calendar arithmetic on 64-bit ticks: 100-nanosecond steps since 00:00:00 on 1 January of year 1,
// proleptic Gregorian calendar. The save data stores times in this form, so the conversions must be
// exact over the whole range, year 1 to year 9999.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ticks {

inline constexpr int64_t kPerSecond = 10'000'000;
inline constexpr int64_t kPerMinute = 60 * kPerSecond;
inline constexpr int64_t kPerHour = 60 * kPerMinute;
inline constexpr int64_t kPerDay = 24 * kPerHour;
// The last tick of 9999-12-31; the first is 0.
inline constexpr int64_t kMax = 3'155'378'975'999'999'999;
// 1970-01-01T00:00:00.
inline constexpr int64_t kUnixEpoch = 621'355'968'000'000'000;

struct CivilTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t subsecond = 0;  // ticks within the second, 0..9999999
  bool operator==(const CivilTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// True when every field is in range and the year is 1..9999.
bool IsValid(const CivilTime& t);

// Null for a date that does not exist or lies outside years 1..9999.
std::optional<int64_t> FromCivil(const CivilTime& t);
// `t` must lie in 0..kMax; outside it the nearest end of the range is converted.
CivilTime ToCivil(int64_t t);

int64_t FromUnixSeconds(int64_t seconds);
int64_t ToUnixSeconds(int64_t t);  // rounded toward the past
double SecondsBetween(int64_t from, int64_t to);

// "2026-12-27T10:00:00+09:00" (or "Z"); seconds may carry up to seven decimals.
struct ZonedTime {
  int64_t utc = 0;         // the instant, in UTC ticks
  int offsetSeconds = 0;   // local minus UTC
};
std::optional<ZonedTime> ParseIso8601(std::string_view text);
// Local civil time of `utc` shown with its offset, to the second; the inverse of ParseIso8601.
std::string FormatIso8601(int64_t utc, int offsetSeconds);
// "20261227-101500" for a local time: the mark in the name of a file kept aside.
std::string FileStamp(int64_t local);

}  // namespace engine::ticks
