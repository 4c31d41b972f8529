#include "engine/platform/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/ticks.h"
#include "engine/runner/runner.h"
#include "support/harness.h"

namespace ticks = engine::ticks;
using engine::WallClock;

namespace {

// Sets TZ for one test; POSIX rule strings need no zone database.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

int64_t At(const char* iso) { return ticks::ParseIso8601(iso)->utc; }

}  // namespace

TEST(WallClock, FakeClockStandsStillAdvancesAndFollowsTheZone) {
  pwhtest::Harness h;
  WallClock& clock = WallClock::Of(h.rt());
  auto& fake = clock.UseFakeTime(At("2026-12-27T01:00:00Z"), 9 * 3600);
  EXPECT_EQ(clock.fake(), &fake);
  EXPECT_EQ(clock.NowUtc(), At("2026-12-27T01:00:00Z"));
  EXPECT_EQ(clock.NowLocal(), *ticks::FromCivil({2026, 12, 27, 10, 0, 0, 0}));

  fake.Advance(59.9);
  EXPECT_EQ(clock.NowUtc() - At("2026-12-27T01:00:00Z"), 599 * ticks::kPerSecond / 10);

  // A zone with summer time from the first of July, as a function of the instant.
  const int64_t july = At("2026-07-01T00:00:00Z");
  fake.SetOffsetFunction([july](int64_t utc) { return utc < july ? 3600 : 7200; });
  EXPECT_EQ(clock.UtcOffsetSecondsAt(july - 1), 3600);
  EXPECT_EQ(clock.UtcOffsetTicksAt(july), 2 * ticks::kPerHour);
  fake.SetFixedOffset(-4 * 3600);
  EXPECT_EQ(clock.UtcOffsetSecondsAt(july), -4 * 3600);
}

TEST(WallClock, OffsetOutsideTheRangeTakesTheNearestEnd) {
  pwhtest::Harness h;
  WallClock& clock = WallClock::Of(h.rt());
  auto& fake = clock.UseFakeTime(0);
  std::vector<int64_t> asked;
  fake.SetOffsetFunction([&](int64_t utc) {
    asked.push_back(utc);
    return 0;
  });
  clock.UtcOffsetSecondsAt(-ticks::kPerDay);
  clock.UtcOffsetSecondsAt(ticks::kMax + ticks::kPerDay);
  EXPECT_EQ(asked, (std::vector<int64_t>{0, ticks::kMax}));
}

TEST(WallClock, SystemZoneComesFromTheCLibrary) {
  ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
  pwhtest::Harness h;
  WallClock& clock = WallClock::Of(h.rt());
  EXPECT_EQ(clock.fake(), nullptr);
  EXPECT_EQ(clock.UtcOffsetSecondsAt(At("2026-01-15T12:00:00Z")), -5 * 3600);
  EXPECT_EQ(clock.UtcOffsetSecondsAt(At("2026-07-15T12:00:00Z")), -4 * 3600);
  // The ends of the range have an offset too.
  EXPECT_EQ(clock.UtcOffsetSecondsAt(ticks::kMax), -5 * 3600);

  // Now is the real time: after this code was written, before the end of the range.
  EXPECT_GT(clock.NowUtc(), At("2025-01-01T00:00:00Z"));
  EXPECT_LT(clock.NowUtc(), At("2200-01-01T00:00:00Z"));
  // The two reads are a moment apart.
  EXPECT_NEAR(ticks::SecondsBetween(clock.NowUtc(), clock.NowLocal()), clock.UtcOffsetSecondsAt(clock.NowUtc()), 1.0);
}

TEST(WallClock, FollowingGameTimeMovesWithUnscaledFrames) {
  pwhtest::Harness h;
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  engine::Runtime& rt = h.rt();
  WallClock& clock = WallClock::Of(rt);
  clock.UseFakeTime(At("2026-12-27T01:00:00Z"), 9 * 3600).FollowElapsed([&rt] { return rt.clock().unscaledTime; });
  engine::Time::SetTimeScale(0);  // a frozen game still sees the wall clock move
  h.Frames(60);
  EXPECT_NEAR(ticks::SecondsBetween(At("2026-12-27T01:00:00Z"), clock.NowUtc()), 1.0, 1e-6);
}

TEST(WallClock, RunnerClockOptionIsChecked) {
  std::string error;
  auto ok = engine::ParseRunnerArgs({"--headless", "--clock", "2026-12-27T10:00:00+09:00"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->clock, "2026-12-27T10:00:00+09:00");
  EXPECT_FALSE(engine::ParseRunnerArgs({"--clock", "tomorrow"}, error));
  EXPECT_NE(error.find("--clock"), std::string::npos);
}
