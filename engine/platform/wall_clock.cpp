/*
 * Supplies the time of day as UTC ticks plus a zone offset, from the system or from a fake that a
 * test drives. WallClock asks its one source for both, and local time is the UTC instant plus the
 * offset at that same instant. The fake holds a set time and, when it follows an elapsed-seconds
 * function, adds what that function has gained since the last reference reading. Swapping the
 * source destroys the previous one, so references to an old fake end there.
 */
#include "engine/platform/wall_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/ticks.h"

namespace engine {

int64_t SystemTimeSource::NowUtc() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // system_clock counts from 1970 on every platform we ship to; our ticks are 100 ns.
  return ticks::kUnixEpoch + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
                                 sinceEpoch)
                                 .count();
}

int SystemTimeSource::UtcOffsetSecondsAt(int64_t utc) {
  const std::time_t t = static_cast<std::time_t>(ticks::ToUnixSeconds(utc));
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    LogWarning("clock: the C library has no local time for this instant; taking UTC");
    return 0;
  }
  // tm_gmtoff counts seconds east of UTC with summer time included, which is the local-minus-UTC
  // sign callers expect.
  return static_cast<int>(local.tm_gmtoff);
}

void FakeTimeSource::SetNow(int64_t utc) {
  now_ = utc;
  // Takes a new reference reading, so seconds that elapsed before this call are not added to the
  // new time.
  elapsedAtSet_ = elapsed_ ? elapsed_() : 0;
}

void FakeTimeSource::Advance(double seconds) { now_ += static_cast<int64_t>(std::llround(seconds * ticks::kPerSecond)); }

void FakeTimeSource::SetFixedOffset(int seconds) {
  fixedOffset_ = seconds;
  offsetAt_ = nullptr;
}

void FakeTimeSource::SetOffsetFunction(std::function<int(int64_t)> offsetAt) { offsetAt_ = std::move(offsetAt); }

void FakeTimeSource::FollowElapsed(std::function<double()> elapsedSeconds) {
  elapsed_ = std::move(elapsedSeconds);
  elapsedAtSet_ = elapsed_ ? elapsed_() : 0;
}

int64_t FakeTimeSource::NowUtc() {
  int64_t t = now_;
  // With a reference reading of 2.5 s and a present one of 4.0 s, the clock stands 1.5 s, or
  // 15,000,000 ticks, past now_.
  if (elapsed_) t += static_cast<int64_t>(std::llround((elapsed_() - elapsedAtSet_) * ticks::kPerSecond));
  return std::clamp<int64_t>(t, 0, ticks::kMax);
}

int FakeTimeSource::UtcOffsetSecondsAt(int64_t utc) { return offsetAt_ ? offsetAt_(utc) : fixedOffset_; }

WallClock::WallClock() : source_(std::make_unique<SystemTimeSource>()) {}

WallClock& WallClock::Of(Runtime& rt) {
  if (auto* c = rt.GetSystem<WallClock>()) return *c;
  return *rt.AddSystem(std::make_unique<WallClock>());
}

WallClock& WallClock::Current() { return Of(Runtime::Current()); }

int64_t WallClock::NowUtc() { return source_->NowUtc(); }

int64_t WallClock::NowLocal() {
  const int64_t utc = NowUtc();
  return utc + UtcOffsetTicksAt(utc);
}

int WallClock::UtcOffsetSecondsAt(int64_t utc) { return source_->UtcOffsetSecondsAt(std::clamp<int64_t>(utc, 0, ticks::kMax)); }

int64_t WallClock::UtcOffsetTicksAt(int64_t utc) { return int64_t{UtcOffsetSecondsAt(utc)} * ticks::kPerSecond; }

void WallClock::UseSource(std::unique_ptr<TimeSource> source) {
  // Read before the move, which leaves `source` null. The source must not be null itself, as the
  // clock calls it unchecked.
  fake_ = dynamic_cast<FakeTimeSource*>(source.get());
  source_ = std::move(source);
}

void WallClock::UseSystemTime() { UseSource(std::make_unique<SystemTimeSource>()); }

FakeTimeSource& WallClock::UseFakeTime(int64_t utc, int offsetSeconds) {
  auto fake = std::make_unique<FakeTimeSource>(utc, offsetSeconds);
  FakeTimeSource& ref = *fake;
  UseSource(std::move(fake));
  return ref;
}

}  // namespace engine
