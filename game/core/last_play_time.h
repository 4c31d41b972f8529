#pragma once
// The stored form of the last-play time: a signed 64-bit integer whose bits 0..61 hold the UTC instant
// in 100-ns ticks since 0001-01-01 00:00 and whose bit 63 is set (bit 62 clear), kept as decimal text
// under the preference key "Time". Storing the UTC instant keeps the elapsed time true across a change
// of the device's time zone between two runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/ticks.h"

namespace last_play {

constexpr int64_t kTicksPerSecond = engine::ticks::kPerSecond;
constexpr int64_t kTicksPerDay = engine::ticks::kPerDay;
constexpr int64_t kMaxTicks = engine::ticks::kMax;  // the last tick of year 9999

// The local zone's offset from UTC, in ticks, at a UTC instant given in ticks.
using OffsetAtUtc = std::function<int64_t(int64_t utcTicks)>;

// Stored form of the local time `localTicks`, whose zone offset is `offsetTicks`.
int64_t Encode(int64_t localTicks, int64_t offsetTicks);
// The local time (ticks) a stored value stands for, or nothing when it leads outside the range of times.
std::optional<int64_t> Decode(int64_t stored, const OffsetAtUtc& offsetAt);
// Decimal signed 64-bit text; surrounding white space and a leading sign are accepted.
std::optional<int64_t> ParseStored(std::string_view text);
std::string FormatStored(int64_t stored);

// Whole seconds from `thenLocal` to `nowLocal` (ticks), truncated toward zero, clamped to 32 bits.
int32_t SecondsBetween(int64_t thenLocal, int64_t nowLocal);

}  // namespace last_play
