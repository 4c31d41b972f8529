/*
 * Converts between tick counts from 0001-01-01 and calendar fields, and reads and writes ISO 8601
 * text. Dates go through a pair of inverse day-number helpers, while the time of day comes from
 * dividing the remainder. FromCivil refuses fields that are out of range, whereas ToCivil clamps
 * its input, so formatting always yields a date. Zone offsets are in seconds and are kept beside
 * the UTC ticks.
 */
#include "engine/platform/ticks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine::ticks {
namespace {

// Days from 0001-01-01 to the given date (after H. Hinnant's days-from-civil, shifted to year 1).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years run from March here, so January and February belong to the year before and the leap day
  // comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 counts the days before a month: 0, 31, 61, 92 for
  // March to June.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days. For 0001-01-01, y is 0 and doy is 306, so the result is 0 + 306 -
  // 306 = 0.
  return era * 146097 + doe - 306;  // day 0 is 0001-01-01
}

// Undoes DaysFromCivil: day 0 gives doe 306, yoe 0, doy 306 and mp 10, which is day 1 of month 1;
// the year goes up by one because the month is January.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year within the era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Takes exactly `digits` digits and leaves s unchanged on failure. A further digit stays in s for
// the next check to refuse.
bool ReadInt(std::string_view& s, size_t digits, int& out) {
  if (s.size() < digits) return false;
  for (size_t i = 0; i < digits; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  std::from_chars(s.data(), s.data() + digits, out);
  s.remove_prefix(digits);
  return true;
}

// Consumes only on a match, so it can also probe for optional parts such as '.'.
bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A leap second, written as second 60, is not valid.
bool IsValid(const CivilTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second < 60 && t.subsecond >= 0 && t.subsecond < kPerSecond;
}

std::optional<int64_t> FromCivil(const CivilTime& t) {
  if (!IsValid(t)) return std::nullopt;
  return DaysFromCivil(t.year, t.month, t.day) * kPerDay + t.hour * kPerHour + t.minute * kPerMinute +
         t.second * kPerSecond + t.subsecond;
}

CivilTime ToCivil(int64_t t) {
  // Also keeps the divisions and remainders below on non-negative numbers.
  t = std::clamp<int64_t>(t, 0, kMax);
  CivilTime c;
  CivilFromDays(t / kPerDay, c.year, c.month, c.day);
  int64_t rest = t % kPerDay;
  c.hour = static_cast<int>(rest / kPerHour);
  rest %= kPerHour;
  c.minute = static_cast<int>(rest / kPerMinute);
  rest %= kPerMinute;
  c.second = static_cast<int>(rest / kPerSecond);
  c.subsecond = rest % kPerSecond;
  return c;
}

int64_t FromUnixSeconds(int64_t seconds) { return kUnixEpoch + seconds * kPerSecond; }

int64_t ToUnixSeconds(int64_t t) {
  int64_t d = t - kUnixEpoch;
  // Rounds down where plain division would round toward zero: one tick before the epoch gives -1,
  // not 0.
  return d >= 0 ? d / kPerSecond : -((-d + kPerSecond - 1) / kPerSecond);
}

// Subtracts as integers first, since a large tick count can lose its low digits as a double.
// Negative when `to` is earlier.
double SecondsBetween(int64_t from, int64_t to) { return static_cast<double>(to - from) / kPerSecond; }

// Seconds and a zone are required, so a time ending in "12:30Z" is refused, as is anything after
// the zone.
std::optional<ZonedTime> ParseIso8601(std::string_view s) {
  CivilTime c;
  if (!ReadInt(s, 4, c.year) || !Expect(s, '-') || !ReadInt(s, 2, c.month) || !Expect(s, '-') ||
      !ReadInt(s, 2, c.day) || !Expect(s, 'T') || !ReadInt(s, 2, c.hour) || !Expect(s, ':') ||
      !ReadInt(s, 2, c.minute) || !Expect(s, ':') || !ReadInt(s, 2, c.second)) {
    return std::nullopt;
  }
  if (Expect(s, '.')) {
    int64_t scale = kPerSecond;
    size_t n = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
      // An eighth digit is refused rather than rounded.
      if (++n > 7) return std::nullopt;
      // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5 hundredths of a
      // second.
      scale /= 10;
      c.subsecond += (s.front() - '0') * scale;
      s.remove_prefix(1);
    }
    if (n == 0) return std::nullopt;
  }
  int offset = 0;
  if (!Expect(s, 'Z')) {
    if (s.empty() || (s.front() != '+' && s.front() != '-')) return std::nullopt;
    const int sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
    int hh = 0;
    int mm = 0;
    if (!ReadInt(s, 2, hh) || !Expect(s, ':') || !ReadInt(s, 2, mm) || hh > 18 || mm > 59) return std::nullopt;
    offset = sign * (hh * 3600 + mm * 60);
  }
  if (!s.empty()) return std::nullopt;
  auto local = FromCivil(c);
  if (!local) return std::nullopt;
  // Local time is UTC plus the offset, so 12:00+02:00 becomes 10:00. The shift can carry a valid
  // local time past either end, hence the range test after it.
  const int64_t utc = *local - offset * kPerSecond;
  if (utc < 0 || utc > kMax) return std::nullopt;
  return ZonedTime{utc, offset};
}

// Fractions of a second are cut off, so parsing and formatting a text does not bring them back.
std::string FormatIso8601(int64_t utc, int offsetSeconds) {
  const CivilTime c = ToCivil(utc + offsetSeconds * kPerSecond);
  // The sign is printed separately, so the divisions need the absolute value: -5400 gives 1 and
  // 30, printed as "-01:30".
  const int a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  char buf[40];
  if (offsetSeconds == 0) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, offsetSeconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
  }
  return buf;
}

// Fixed-width fields from year to second make names sort by time, and there is no ':', which some
// file systems refuse.
std::string FileStamp(int64_t local) {
  const CivilTime t = ToCivil(local);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

}  // namespace engine::ticks
