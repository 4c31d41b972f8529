// Deferred destruction and handles that outlive what they point at.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "support/harness.h"
#include "support/probe.h"

using engine::GameObject;
using engine::Ref;
using engine::WeakRef;
using pwhtest::Harness;
using pwhtest::Probe;

namespace {

// Destroys a target in its frame step and checks it is still usable until the phase ends.
class Killer : public engine::Behaviour {
 public:
  Ref<GameObject> victim;
  // Both flags start at the value the test rejects, so an Update that did not run, or returned at
  // its guard, fails the checks instead of passing them.
  bool usableInside = false;
  bool goneInside = true;
  void Update() override {
    if (!victim) return;
    engine::Destroy(victim);
    victim->SetName("renamed while dying");
    usableInside = victim->name() == "renamed while dying" && victim->GetComponent<Probe>();
    goneInside = victim.IsGone();
    // With the field null, a later Update returns at the guard and leaves the recorded flags as
    // they are.
    victim = nullptr;
  }
};

// Two behaviours that hold each other, as a ball and its marker do.
class Partner : public engine::Behaviour {
 public:
  Ref<Partner> other;
  int value = 0;
};

struct Scene : ::testing::Test {
  void SetUp() override {
    // The journal is shared between tests and loading a scene writes to it, so it is emptied
    // before the load.
    pwhtest::Journal().clear();
    h.WriteScene("S", R"({"objects": [
      {"name": "Victim", "components": [{"type": "Probe", "label": "v"}],
       "children": [{"name": "Child", "components": [{"type": "Probe", "label": "c"}]}]},
      {"name": "Killer", "components": [{"type": "Killer", "victim": "Victim"}]}]})");
    h.WriteScene("Other", R"({"objects": []})");
    ASSERT_TRUE(h.Load("S"));
  }
  Harness h;
};

}  // namespace

// Registering the field lets the scene's "victim": "Victim" fill it with the object of that name.
PWH_REGISTER(Killer) { c.Field("victim", &Killer::victim); }
PWH_REGISTER(Partner) {
  c.Field("other", &Partner::other);
  c.Field("value", &Partner::value);
}

TEST_F(Scene, DestroyInsideACallbackIsDeferredToTheEndOfThePhase) {
  auto victim = h.Find("Victim");
  auto probe = victim->GetComponent<Probe>();
  h.Frames(1);
  auto killer = h.Get<Killer>("Killer");
  EXPECT_TRUE(killer->usableInside);
  EXPECT_FALSE(killer->goneInside);
  EXPECT_TRUE(victim.IsGone());
  EXPECT_TRUE(probe.IsGone()) << "its behaviours read as gone too";
  EXPECT_FALSE(h.Find("Child")) << "children go with their parent";
  // Killer renamed the object, so a search for "Victim" would find nothing even if it had
  // survived; the new name is the one that tells.
  EXPECT_FALSE(h.Find("renamed while dying"));
  auto journal = pwhtest::JournalOf();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "c.OnDestroy"), journal.end());
}

TEST_F(Scene, AGoneObjectIgnoresCallsAndItsBehaviourKeepsItsFields) {
  auto victim = h.Find("Victim");
  auto probe = victim->GetComponent<Probe>();
  probe->counter = 7;
  h.rt().Destroy(victim);
  // Flushing by hand carries out the destroy without running a frame, so Killer's Update plays no
  // part in the removal.
  h.rt().FlushDestroyed();
  ASSERT_TRUE(probe.IsGone());
  EXPECT_EQ(probe->counter, 7);
  probe->counter = 8;  // holders may still write the record
  EXPECT_EQ(probe->counter, 8);
  EXPECT_TRUE(probe->gameObject().IsGone());
  victim->SetActive(false);
  victim->transform().SetPosition({5, 5, 0});
  EXPECT_EQ(victim->transform().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(victim->GetComponent<Probe>());
  EXPECT_FALSE(victim->AddComponent<Probe>());
  probe->Invoke("Tick", 0);  // a gone behaviour schedules nothing
  // Two frames give the zero delay time to come due; a Tick that got through would raise the
  // counter above 8.
  h.Frames(2);
  EXPECT_EQ(probe->counter, 8);
}

TEST_F(Scene, DestroyingOneComponentLeavesItsObject) {
  auto victim = h.Find("Victim");
  // Without this, Killer would destroy the whole object in the coming frame and the check that it
  // is alive would fail.
  h.Get<Killer>("Killer")->victim = nullptr;
  Ref<engine::Component> probe = victim->GetComponent<Probe>();
  h.rt().Destroy(probe);
  h.Frames(1);
  EXPECT_TRUE(probe.IsGone());
  EXPECT_TRUE(victim.IsAlive());
  EXPECT_FALSE(victim->GetComponent<Probe>());
}

TEST_F(Scene, DestroyAfterADelayWaitsScaledTime) {
  auto victim = h.Find("Victim");
  h.Get<Killer>("Killer")->victim = nullptr;
  // The delay counts scaled seconds: 0.45 pass, the 2 at scale 0 add nothing, and 0.1 more makes
  // 0.55, past the 0.5 asked for.
  h.rt().Destroy(victim, 0.5f);
  h.Seconds(0.45);
  EXPECT_TRUE(victim.IsAlive());
  engine::Time::SetTimeScale(0);
  h.Seconds(2);
  EXPECT_TRUE(victim.IsAlive()) << "time scale 0 holds the delay";
  engine::Time::SetTimeScale(1);
  h.Seconds(0.1);
  EXPECT_TRUE(victim.IsGone());
}

TEST_F(Scene, HandlesOfAnUnloadedSceneReadAsGoneAndCyclesAreFreed) {
  static Ref<Probe> sceneStatic;  // like a per-scene Instance kept in a static
  static WeakRef<Probe> weakStatic;
  sceneStatic = h.Find("Victim")->GetComponent<Probe>();
  weakStatic = sceneStatic;
  std::weak_ptr<engine::Object> a, b;
  {
    auto pa = h.rt().CreateObject("PA")->AddComponent<Partner>();
    auto pb = h.rt().CreateObject("PB")->AddComponent<Partner>();
    // Once the block ends and pa and pb are dropped, these two fields still tie the partners to
    // each other; a and b watch them without owning them.
    pa->other = pb;
    pb->other = pa;
    a = pa.Shared();
    b = pb.Shared();
  }
  ASSERT_TRUE(h.Load("Other"));
  EXPECT_TRUE(sceneStatic.IsGone());
  EXPECT_TRUE(weakStatic.IsGone());
  EXPECT_TRUE(a.expired() && b.expired()) << "two gone behaviours holding each other must not leak";
  sceneStatic = nullptr;
  EXPECT_TRUE(weakStatic.IsGone());
}

TEST_F(Scene, AGoneHolderStillReadsThePartnerItHeldUntilTheSceneEnds) {
  auto pa = h.rt().CreateObject("PA")->AddComponent<Partner>();
  auto pb = h.rt().CreateObject("PB")->AddComponent<Partner>();
  pa->other = pb;
  pb->value = 3;
  // Only pa's object is destroyed; pb sits on an object of its own, so the read below goes through
  // a gone holder to a live partner.
  h.rt().Destroy(pa->gameObject());
  h.Frames(1);
  ASSERT_TRUE(pa.IsGone());
  EXPECT_EQ(pa->other->value, 3);
}
