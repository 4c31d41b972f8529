// Callback order of behaviours: creation, switching on and off, start steps and frames.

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

class Lifecycle : public ::testing::Test {
 protected:
  // No scene is loaded here, because each test writes its own first; only the journal, which
  // outlasts a test, needs emptying.
  void SetUp() override { pwhtest::Journal().clear(); }
  Harness h;
};

// A behaviour that creates a template from its creation step and reads it back at once.
class Spawner : public engine::Behaviour {
 public:
  bool sawChildAwake = false;
  void Awake() override {
    pwhtest::Journal().push_back("spawner.Awake.begin");
    // The two journal lines around this call bracket it: whatever the new object logs between them
    // ran before Instantiate returned.
    auto made = engine::Instantiate("Prefabs/probe", engine::Vec3{1, 2, 0});
    sawChildAwake = made && made->GetComponent<Probe>() && made->GetComponent<Probe>()->awake();
    pwhtest::Journal().push_back("spawner.Awake.end");
  }
};

}  // namespace

// There are no fields or methods to list, but a scene file can name the type only once it is
// registered.
PWH_REGISTER(Spawner) {}

TEST_F(Lifecycle, SceneLoadAwakensEverythingInFileOrderThenStartsBeforeTheFirstFrame) {
  h.WriteScene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a", "frames": true}],
     "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b", "frames": true}]}
  ]})");
  ASSERT_TRUE(h.Load("S"));
  // Each object gets Awake and OnEnable back to back, parent before child, before the next object
  // is touched; it is not a round of all Awakes followed by a round of all OnEnables.
  EXPECT_EQ(JournalOf(), (Strings{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
  // Dropping the creation entries leaves the next list with the frame alone. There a1 shows a
  // Start but no Update, since its probe was not given "frames".
  pwhtest::Journal().clear();
  h.Frames(1);
  // 1/60 s is less than one physics step, so the first frame has none.
  EXPECT_EQ(JournalOf(), (Strings{"a.Start", "a1.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                  "b.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateAwakensInsideTheCallAndStartsOnTheNextFrame) {
  h.WriteTemplate("Prefabs/probe", R"({"name": "P", "components": [{"type": "Probe", "label": "p"}]})");
  h.WriteScene("S", R"({"objects": [{"name": "S", "components": [{"type": "Spawner"}]}]})");
  ASSERT_TRUE(h.Load("S"));
  EXPECT_EQ(JournalOf(), (Strings{"spawner.Awake.begin", "p.Awake", "p.OnEnable", "spawner.Awake.end"}));
  EXPECT_TRUE(h.Get<Spawner>("S")->sawChildAwake);
  auto p = h.Find("P");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->transform().position(), (engine::Vec3{1, 2, 0}));
  // Creation is finished but Start is still owed: it waits for the next frame, which the journal
  // then shows as the one added entry.
  EXPECT_FALSE(p->GetComponent<Probe>()->started());
  h.Frames(1);
  EXPECT_EQ(JournalOf("p"), (Strings{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(Lifecycle, AddComponentRunsCreationAtOnceAndStartOnce) {
  h.WriteScene("S", R"({"objects": []})");
  ASSERT_TRUE(h.Load("S"));
  auto obj = h.rt().CreateObject("X");
  auto probe = obj->AddComponent<Probe>();
  EXPECT_EQ(JournalOf(), (Strings{"probe.Awake", "probe.OnEnable"}));
  // Three frames rather than one, so that a Start repeated on each frame would show up in the
  // list.
  h.Frames(3);
  EXPECT_EQ(JournalOf(), (Strings{"probe.Awake", "probe.OnEnable", "probe.Start"}));
  EXPECT_EQ(probe->className(), "Probe");  // known by type, so calls by name work
}

TEST_F(Lifecycle, AnObjectDestroyedInItsCreationStepGetsNoStart) {
  h.WriteScene("S", R"({"objects": [
    {"name": "Doomed", "components": [{"type": "Probe", "label": "d", "destroySelfIn": "Awake"}]}]})");
  ASSERT_TRUE(h.Load("S"));
  h.Frames(2);
  // The destroy asked for in Awake is deferred, so OnEnable still follows it and OnDisable pairs
  // with that; Start is missing because the object is gone before the start step.
  EXPECT_EQ(JournalOf(), (Strings{"d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"}));
  EXPECT_FALSE(h.Find("Doomed"));
}

TEST_F(Lifecycle, SwitchingOnRunsOnEnableAtOnceAndSwitchedOffGetsNoFrames) {
  h.WriteScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "frames": true}]}]})");
  ASSERT_TRUE(h.Load("S"));
  auto probe = h.Get<Probe>("A");
  h.Frames(1);
  probe->SetEnabled(false);
  // Cleared after switching off, so the OnDisable entry does not count against the empty journal
  // expected below.
  pwhtest::Journal().clear();
  h.Frames(3);  // three frames cover two physics steps
  EXPECT_TRUE(JournalOf().empty()) << JournalOf().size();
  probe->SetEnabled(true);
  // Switching back on repeats neither Awake nor Start, both of which ran earlier.
  EXPECT_EQ(JournalOf(), (Strings{"probe.OnEnable"}));
  h.Frames(1);
  EXPECT_EQ(JournalOf().back(), "probe.LateUpdate");
}

TEST_F(Lifecycle, HiddenObjectsAwakeWhenFirstShown) {
  h.WriteScene("S", R"({"objects": [
    {"name": "Panel", "active": false, "components": [{"type": "Probe", "label": "panel"}]}]})");
  ASSERT_TRUE(h.Load("S"));
  h.Frames(1);
  EXPECT_TRUE(JournalOf().empty());
  Ref<engine::GameObject> panel;
  // The walk over all objects includes hidden ones, so Panel turns up here although it has not
  // been awakened.
  for (auto& o : h.rt().AllObjects()) {
    if (o->name() == "Panel") panel = o;
  }
  ASSERT_FALSE(panel.IsNull());
  panel->SetActive(true);
  EXPECT_EQ(JournalOf(), (Strings{"panel.Awake", "panel.OnEnable"}));
  // Hiding and showing again before any frame has run checks two things: Awake is not repeated,
  // and the Start still owed comes once, after the last OnEnable.
  panel->SetActive(false);
  panel->SetActive(true);
  h.Frames(1);
  EXPECT_EQ(JournalOf(), (Strings{"panel.Awake", "panel.OnEnable", "panel.OnDisable", "panel.OnEnable",
                                  "panel.Start"}));
}

TEST_F(Lifecycle, FrameTimeIsThePhysicsStepInPhysicsCallsAndTheFrameTimeElsewhere) {
  struct Timer : engine::Behaviour {
    // No step length is negative, so -1 means the callback has not run.
    float inFixed = -1, inUpdate = -1;
    void FixedUpdate() override { inFixed = engine::Time::deltaTime(); }
    void Update() override { inUpdate = engine::Time::deltaTime(); }
  };
  h.WriteScene("S", R"({"objects": []})");
  ASSERT_TRUE(h.Load("S"));
  auto t = h.rt().CreateObject("T")->AddComponent<Timer>();
  // Three frames make 0.05 s, enough for two physics steps of 0.02 s, so both fields have been
  // written.
  h.Frames(3);
  EXPECT_FLOAT_EQ(t->inFixed, 0.02f);
  EXPECT_FLOAT_EQ(t->inUpdate, 1.0f / 60);
  engine::Time::SetTimeScale(0);
  // Resetting the field makes any further physics step visible. The update field needs no reset:
  // it holds 1/60, so reading 0 below proves Update still ran at scale 0.
  t->inFixed = -1;
  h.Frames(10);
  EXPECT_EQ(t->inFixed, -1) << "time scale 0 stops physics steps";
  EXPECT_EQ(t->inUpdate, 0.0f);
}

TEST_F(Lifecycle, AppEventsReachAwakeBehaviours) {
  h.WriteScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                     {"name": "H", "active": false, "components": [{"type": "Probe", "label": "h"}]}]})");
  ASSERT_TRUE(h.Load("S"));
  pwhtest::Journal().clear();
  h.rt().SendApplicationPause(true);
  h.rt().SendApplicationPause(false);
  h.rt().SendApplicationQuit();
  // The hidden object's probe has not been awakened and gets none of the events; its entries would
  // carry the label "h".
  EXPECT_EQ(JournalOf(), (Strings{"probe.Pause(true)", "probe.Pause(false)", "probe.Quit"}));
  EXPECT_TRUE(h.rt().quitRequested());
}

TEST_F(Lifecycle, AQuitAskedForInAHandlerReachesEveryoneAtTheEndOfThatFrameOnce) {
  struct Quitter : engine::Behaviour {
    void Update() override { engine::Runtime::Current().RequestQuit(); }
  };
  h.WriteScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "frames": true}]}]})");
  ASSERT_TRUE(h.Load("S"));
  // This frame gets the probe's Start out of the way before the quitter exists.
  h.Frames(1);
  h.rt().CreateObject("Q")->AddComponent<Quitter>();
  pwhtest::Journal().clear();
  h.Frames(1);  // the quitter starts and asks on this frame
  auto journal = JournalOf();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "probe.Quit") << "after the frame's LateUpdate";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe.Quit"), 1);
  EXPECT_TRUE(h.rt().quitRequested());
  h.rt().SendApplicationQuit();
  // Reads the live journal, because the copy taken above cannot show what the second send added.
  EXPECT_EQ(std::count(pwhtest::Journal().begin(), pwhtest::Journal().end(), "probe.Quit"), 1) << "quits once";
}
