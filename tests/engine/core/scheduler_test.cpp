// Delayed calls by name and routines on the scaled clock.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "support/harness.h"
#include "support/probe.h"

using engine::Ref;
using pwhtest::Harness;
using pwhtest::JournalOf;
using pwhtest::Probe;
using Strings = std::vector<std::string>;

namespace {

// Asks for calls and routines from its frame step and records what it saw, frame by frame.
class Caller : public engine::Behaviour {
 public:
  int calls = 0;
  int64_t lastCallFrame = -1;
  std::vector<int64_t> resumedAt;
  bool askEveryFrame = false;

  void Update() override {
    // The name is looked up among the registered methods, so it must match the one given to
    // c.Method below.
    if (askEveryFrame) Invoke("Check", 0.2f);
  }
  void Check() {
    ++calls;
    lastCallFrame = engine::Time::frameCount();
  }
  engine::Routine ZeroWaits() {
    for (int i = 0; i < 3; ++i) {
      co_await engine::Seconds(0);
      // Noting the frame after each wait tells three separate resumptions from three waits that
      // ended together in one frame.
      resumedAt.push_back(engine::Time::frameCount());
    }
  }
  engine::Routine KeyTime() {
    key = false;
    co_await engine::Seconds(0.25);
    key = true;
  }
  // Starts true, so that false proves KeyTime has begun and true again proves its wait has ended.
  bool key = true;
};

struct Scheduling : ::testing::Test {
  void SetUp() override {
    pwhtest::Journal().clear();
    h.WriteScene("S", R"({"objects": [{"name": "C", "components": [{"type": "Caller"}, {"type": "Probe"}]}]})");
    h.WriteScene("Other", R"({"objects": []})");
    ASSERT_TRUE(h.Load("S"));
    // One frame gets every Start done, so the tests begin with running behaviours and a journal
    // that already holds probe.Start.
    h.Frames(1);
    caller = h.Get<Caller>("C");
    probe = h.Get<Probe>("C");
  }
  Harness h;
  Ref<Caller> caller;
  Ref<Probe> probe;
};

}  // namespace

PWH_REGISTER(Caller) {
  c.Field("askEveryFrame", &Caller::askEveryFrame);
  c.Method("Check", &Caller::Check);
  c.Method("ZeroWaits", &Caller::ZeroWaits);
  c.Method("KeyTime", &Caller::KeyTime);
}

TEST_F(Scheduling, ADelayOfZeroRunsAtTheNextProcessingNotInsideTheCall) {
  caller->Invoke("Check", 0);
  EXPECT_EQ(caller->calls, 0);
  h.Frames(1);
  EXPECT_EQ(caller->calls, 1);
}

TEST_F(Scheduling, EveryRequestIsItsOwnCallAndCancelStopsThemAll) {
  for (int i = 0; i < 3; ++i) probe->Invoke("Tick", 0.1f);
  h.Seconds(0.2);
  EXPECT_EQ(probe->counter, 3) << "requests are never merged";
  probe->Invoke("Tick", 0.1f);
  probe->Invoke("Tick", 0.1f);
  // Cancelling drops the two requests pending now and leaves no mark on the name, so of these
  // three only the later one runs: 3 + 1 = 4.
  probe->CancelInvoke("Tick");
  probe->Invoke("Tick", 0.1f);  // asked after the cancel: still runs
  h.Seconds(0.2);
  EXPECT_EQ(probe->counter, 4);
}

TEST_F(Scheduling, RepeatedCallsKeepTheirPeriodUntilCancelled) {
  probe->InvokeRepeating("Tick", 0.5f, 1.0f);
  h.Frames(29);
  EXPECT_EQ(probe->counter, 0);
  h.Frames(1);  // 30 frames of 1/60 s make the 0.5 s
  EXPECT_EQ(probe->counter, 1);
  // The calls fall due at 0.5, 1.5, 2.5 and 3.5 s; with 0.5 s already gone, 3 more seconds reach
  // the fourth.
  h.Seconds(3.0);
  EXPECT_EQ(probe->counter, 4);
  probe->CancelInvoke();
  h.Seconds(3.0);
  EXPECT_EQ(probe->counter, 4);
}

TEST_F(Scheduling, TimeScaleZeroHoldsDelayedCallsAndScaledWaits) {
  probe->Invoke("Tick", 0.1f);
  caller->StartCoroutine(caller->KeyTime());
  EXPECT_FALSE(caller->key) << "a routine runs up to its first wait inside StartCoroutine";
  engine::Time::SetTimeScale(0);
  h.Seconds(5);
  EXPECT_EQ(probe->counter, 0);
  EXPECT_FALSE(caller->key);
  engine::Time::SetTimeScale(1);
  // 0.3 s covers both the 0.1 s call and the 0.25 s wait, neither of which used up any time while
  // the scale was 0.
  h.Seconds(0.3);
  EXPECT_EQ(probe->counter, 1);
  EXPECT_TRUE(caller->key);
}

TEST_F(Scheduling, AZeroSecondWaitResumesOnTheNextFrameEachTime) {
  int64_t started = engine::Time::frameCount();
  caller->StartCoroutine(caller->ZeroWaits());
  // Two frames more than the three waits need, so an extra resumption would lengthen the list.
  h.Frames(5);
  EXPECT_EQ(caller->resumedAt, (std::vector<int64_t>{started + 1, started + 2, started + 3}));
}

TEST_F(Scheduling, RoutinesOverlapAndKeepRunningWhileSwitchedOff) {
  ASSERT_TRUE(probe->StartCoroutine("Wait"));
  h.Seconds(0.1);
  // The first routine is still waiting at 0.1 s, so the journal must show two begins before the
  // first end.
  ASSERT_TRUE(probe->StartCoroutine("Wait"));
  probe->SetEnabled(false);
  h.Seconds(0.5);
  EXPECT_EQ(JournalOf(), (Strings{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Wait.begin",
                                  "probe.Wait.begin", "probe.OnDisable", "probe.Wait.end", "probe.Wait.end"}));
}

TEST_F(Scheduling, CallsAndRoutinesDieWithTheirObjectAndScene) {
  probe->Invoke("Tick", 0.1f);
  probe->InvokeRepeating("Tick", 0.2f, 0.2f);
  probe->StartCoroutine("Wait");
  ASSERT_TRUE(h.Load("Other"));
  // Long enough for the single call and several repeats to come due. The handle still reads the
  // gone probe's record, so a counter of 0 means none of them ran.
  h.Seconds(1);
  EXPECT_EQ(probe->counter, 0);
  auto ends = JournalOf();
  EXPECT_EQ(std::count(ends.begin(), ends.end(), "probe.Wait.end"), 0);
  EXPECT_LE(h.rt().scheduler().PendingCount(), 0u) << "dead entries are dropped when they come due";
}

TEST_F(Scheduling, StopAllCoroutinesEndsRunningRoutines) {
  caller->StartCoroutine(caller->KeyTime());
  caller->StopAllCoroutines();
  // Twice the 0.25 s wait: key was set to false at the start and would be true by now if the
  // routine had gone on.
  h.Seconds(0.5);
  EXPECT_FALSE(caller->key);
}

TEST_F(Scheduling, UnknownMethodsAreLoggedAndScheduleNothing) {
  probe->Invoke("NoSuchMethod", 0);
  EXPECT_FALSE(probe->StartCoroutine("Tick")) << "Tick is not a routine";
  EXPECT_TRUE(h.log.Contains("has no method 'NoSuchMethod'"));
  EXPECT_TRUE(h.log.Contains("is not a routine"));
  // A refused request must leave no entry behind, not merely one that does nothing when due.
  EXPECT_EQ(h.rt().scheduler().PendingCount(), 0u);
}

TEST_F(Scheduling, ASteadyLoadOfOneCallPerFramePerRequesterStaysFlat) {
  // Four requesters each asking for a 0.2 s check every frame, as the level services do.
  caller->askEveryFrame = true;
  for (int i = 0; i < 3; ++i) {
    auto extra = h.rt().CreateObject("C" + std::to_string(i))->AddComponent<Caller>();
    extra->askEveryFrame = true;
  }
  // 120 frames are 2 s, ten times the delay, so by now as many calls come due each frame as are
  // asked for.
  h.Frames(120);
  const size_t settled = h.rt().scheduler().PendingCount();
  size_t most = settled;
  for (int i = 0; i < 100000; ++i) {
    h.rt().Step();
    most = std::max(most, h.rt().scheduler().PendingCount());
  }
  // The slack of 4 is one frame's worth of requests, one from each requester.
  EXPECT_LE(most, settled + 4) << "pending calls grew from " << settled;
  // 0.2 s at 60 frames a second is 12 pending calls each; 14 leaves two to spare, 56 in all.
  EXPECT_LE(settled, 4u * 14) << "about 0.2 s x 60 fps each";
  // With one request a frame, nearly every one of the 100,000 steps should bring a call; this
  // rules out a queue kept short by losing requests.
  EXPECT_GT(caller->calls, 99000);
}
