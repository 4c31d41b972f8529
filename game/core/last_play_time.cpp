/*
 * Packs a time into one 64-bit number, stores it as decimal text and reads it back. Encode turns
 * local ticks into UTC ticks and sets the top bit as a marker; Decode uses that bit to decide
 * whether an offset must be added again. Text that is not a whole number and times out of range
 * give an empty result instead of a guess.
 */
#include "game/core/last_play_time.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace last_play {
namespace {

constexpr int64_t kBit62 = int64_t{1} << 62;
constexpr uint64_t kBit63 = uint64_t{1} << 63;
constexpr int64_t kLow62 = kBit62 - 1;

}  // namespace

int64_t Encode(int64_t localTicks, int64_t offsetTicks) {
  int64_t utc = localTicks - offsetTicks;
  // Ticks below zero wrap into the 62-bit field: -5 is stored as 2^62 - 5, and Decode turns it
  // back.
  if (utc < 0) utc += kBit62;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | kBit63);
}

std::optional<int64_t> Decode(int64_t stored, const OffsetAtUtc& offsetAt) {
  int64_t ticks = stored & kLow62;
  // Without the marker bit the ticks are returned as they stand, with no offset applied.
  if ((static_cast<uint64_t>(stored) & kBit63) == 0) {
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
  }
  // Values within the last day below 2^62 can only be wrapped negatives, so 2^62 - 5 becomes -5
  // again.
  if (ticks > kBit62 - kTicksPerDay) ticks -= kBit62;
  // The zone rules are asked only within the range of times; outside it the nearest end's offset holds.
  int64_t asked = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
  int64_t local = ticks + offsetAt(asked);
  if (local < 0) local += kTicksPerDay;
  if (local < 0 || local > kMaxTicks) return std::nullopt;
  return local;
}

std::optional<int64_t> ParseStored(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars does not accept a leading plus sign, so it is stepped over by hand.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // Checking the end pointer rejects trailing text such as "12x"; the error code covers overflow.
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  return value;
}

std::string FormatStored(int64_t stored) { return std::to_string(stored); }

int32_t SecondsBetween(int64_t thenLocal, int64_t nowLocal) {
  double seconds = (static_cast<double>(nowLocal) - static_cast<double>(thenLocal)) / kTicksPerSecond;
  // Clamped before the cast, because converting a double outside the int32_t range is undefined.
  // Inside the range the fraction is dropped towards zero: 59.9 gives 59 and -0.5 gives 0.
  if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (seconds <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(seconds));
}

}  // namespace last_play
