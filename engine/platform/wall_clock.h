#pragma once
// WallClock: the one place the engine reads the date and time of day. Game frames run on the engine's
// own Clock (time.h); only the calendar (the last-play time, elapsed real time) comes from here.
//
// Times are ticks (ticks.h). The source is the real system clock and the C library's local zone by
// default; tests put in a fake one, and the runner's --clock starts a fixed time that then moves on
// with the game's unscaled frame time, so a scripted run gives the same dates every time.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/system.h"

namespace engine {

class Runtime;

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual int64_t NowUtc() = 0;
  // Local minus UTC, in seconds, at the instant `utc` (which lies in 0..ticks::kMax).
  virtual int UtcOffsetSecondsAt(int64_t utc) = 0;
};

// The system clock and the zone rules of the C library (TZ, /etc/localtime).
class SystemTimeSource final : public TimeSource {
 public:
  int64_t NowUtc() override;
  int UtcOffsetSecondsAt(int64_t utc) override;
};

// A clock that stands still until told otherwise.
class FakeTimeSource final : public TimeSource {
 public:
  explicit FakeTimeSource(int64_t utc, int offsetSeconds = 0) : now_(utc), fixedOffset_(offsetSeconds) {}

  void SetNow(int64_t utc);
  void Advance(double seconds);
  void SetFixedOffset(int seconds);
  // Zone rules as a function of the UTC instant (a zone with summer time, a zone change).
  void SetOffsetFunction(std::function<int(int64_t utc)> offsetAt);
  // Makes the time move on with `elapsedSeconds` (the runner passes the game's unscaled time).
  void FollowElapsed(std::function<double()> elapsedSeconds);

  int64_t NowUtc() override;
  int UtcOffsetSecondsAt(int64_t utc) override;

 private:
  int64_t now_;
  int fixedOffset_;
  std::function<int(int64_t)> offsetAt_;
  std::function<double()> elapsed_;
  double elapsedAtSet_ = 0;
};

class WallClock : public EngineSystem {
 public:
  WallClock();
  static WallClock& Of(Runtime& rt);
  static WallClock& Current();

  int64_t NowUtc();
  // Now in local ticks: UTC plus the local zone's offset at this instant.
  int64_t NowLocal();
  // The local zone's offset at an instant. An instant before the first or after the last tick takes
  // the offset at that first or last tick, so callers never have to range-check first.
  int UtcOffsetSecondsAt(int64_t utc);
  int64_t UtcOffsetTicksAt(int64_t utc);

  void UseSource(std::unique_ptr<TimeSource> source);
  void UseSystemTime();
  // Puts in a fake clock at `utc` with a fixed offset and returns it for the test to drive.
  FakeTimeSource& UseFakeTime(int64_t utc, int offsetSeconds = 0);
  // The fake in use, or null on the system clock.
  FakeTimeSource* fake() { return fake_; }

 private:
  std::unique_ptr<TimeSource> source_;
  FakeTimeSource* fake_ = nullptr;
};

}  // namespace engine
