// The frame's bookkeeping, where a stale entry would hide: the active-in-hierarchy flag, the
// per-callback lists, the cached main camera, methods resolved in a family member's own row, the
// parsed-scene cache and the flush loops' limits.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_button.h"
#include "support/harness.h"

using engine::GameObject;
using engine::Ref;
using pwhtest::Harness;

namespace {

// Counts its frame callbacks; `onUpdate` runs inside its Update.
class Counter : public engine::Behaviour {
 public:
  int starts = 0, fixed = 0, updates = 0, lates = 0, enables = 0, disables = 0;
  std::function<void()> onUpdate;
  void Start() override { ++starts; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { ++lates; }
};

class OnlyLate : public engine::Behaviour {
 public:
  void LateUpdate() override {}
};
class NoFrames : public engine::Behaviour {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};
class HiddenOverride : public engine::Behaviour {
 private:
  void Update() override {}  // not visible from outside: counted as overriding
};

using B = engine::Behaviour;
static_assert(B::FramePhasesOf<NoFrames>() == 0);
static_assert(B::FramePhasesOf<OnlyLate>() == B::kLateUpdatePhase);
static_assert(B::FramePhasesOf<Counter>() == B::kAllFramePhases);
static_assert(B::FramePhasesOf<HiddenOverride>() & B::kUpdatePhase);

// A family of two names whose rows list different methods.
class Bell : public engine::Behaviour {
 public:
  struct Row {
    const char* name;
    const char* method;
  };
  static constexpr Row kRows[] = {{"FrameTestBellA", "Ding"}, {"FrameTestBellB", "Dong"}};
  explicit Bell(const Row& row) : row_(row) {}
  Bell() : Bell(kRows[0]) {}
  int rings = 0;
  void Ring() { ++rings; }
  const Row& row_;
};

// Destroys an object that, as it is removed, makes another like it and destroys that: never settles.
class Hydra : public engine::Behaviour {
 public:
  static inline bool grow = true;
  static inline int made = 0;
  void OnDestroy() override {
    if (!grow) return;
    ++made;
    auto next = engine::Runtime::Current().CreateObject("Head");
    next->AddComponent<Hydra>();
    engine::Destroy(next);
  }
};

// Makes a new scene object as it is removed: a scene unload never runs out of roots.
class Sprout : public engine::Behaviour {
 public:
  static inline bool grow = true;
  void OnDestroy() override {
    if (grow) engine::Runtime::Current().CreateObject("Sprout")->AddComponent<Sprout>();
  }
};

// The flag must equal what walking the parents says, for every object.
bool Computed(const GameObject& o) {
  if (o.IsGone() || !o.activeSelf()) return false;
  auto parent = o.parent();
  return !parent || Computed(*parent);
}

::testing::AssertionResult FlagsMatchTheParents(engine::Runtime& rt) {
  for (const auto& o : rt.AllObjects()) {
    if (o->activeInHierarchy() != Computed(*o)) {
      return ::testing::AssertionFailure() << o->Path() << " reads " << o->activeInHierarchy();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

PWH_REGISTER(Counter) {}
[[maybe_unused]] static const bool kBellRegistered =
    engine::RegisterFamily<Bell>(Bell::kRows, [](auto& c, const Bell::Row& row) { c.Method(row.method, &Bell::Ring); });

TEST(FrameBookkeeping, TheActiveFlagFollowsEveryShowHideAndMoveUnderAParent) {
  Harness h;
  h.WriteTemplate("Prefabs/boxes", R"({"name": "Boxes", "children": [
    {"name": "Inner", "children": [{"name": "Leaf", "components": [{"type": "Counter"}]}]}]})");
  h.WriteScene("Level", R"({"objects": [
    {"name": "Root", "children": [
      {"name": "Shown", "components": [{"type": "Counter"}]},
      {"name": "OwnHidden", "active": false, "children": [{"name": "Under", "components": [{"type": "Counter"}]}]}]},
    {"template": "Prefabs/boxes", "name": "HiddenCopy", "active": false},
    {"name": "Other"}
  ]})");
  ASSERT_TRUE(h.Load("Level"));
  EXPECT_TRUE(FlagsMatchTheParents(h.rt()));
  // A template built shown and then hidden by its override hides its children too.
  auto leaf = h.Get<Counter>("HiddenCopy/Inner/Leaf");
  ASSERT_TRUE(leaf);
  EXPECT_FALSE(leaf->gameObject()->activeInHierarchy());
  EXPECT_FALSE(leaf->awake());

  auto root = h.Find("Root");
  auto shown = h.Get<Counter>("Root/Shown");
  auto under = h.Get<Counter>("Root/OwnHidden/Under");
  auto ownHidden = under->gameObject()->parent();
  h.Frames(1);
  ASSERT_EQ(shown->updates, 1);

  // Each step changes the flags of a subtree; after each, every object agrees with its parents and
  // only the behaviours of shown objects get frames.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"hide the root", [&] { root->SetActive(false); }},
      {"show a child of a hidden parent", [&] { ownHidden->SetActive(true); }},
      {"show the root", [&] { root->SetActive(true); }},
      {"hide the child again", [&] { ownHidden->SetActive(false); }},
      {"move the hidden child's child under a shown object", [&] { under->gameObject()->SetParent(h.Find("Other")); }},
      {"move it under the hidden child again", [&] { under->gameObject()->SetParent(ownHidden); }},
      {"show the template copy", [&] { leaf->gameObject()->root()->SetActive(true); }},
      {"move the shown object to the root level", [&] { shown->gameObject()->SetParent({}); }},
      {"hide the old parent of the moved object", [&] { root->SetActive(false); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    const int shownBefore = shown->updates, underBefore = under->updates;
    step();
    EXPECT_TRUE(FlagsMatchTheParents(h.rt()));
    h.Frames(2);  // a start frame for what was first shown, then a frame
    EXPECT_EQ(shown->updates > shownBefore, shown->gameObject()->activeInHierarchy());
    EXPECT_EQ(under->updates > underBefore, under->gameObject()->activeInHierarchy());
    EXPECT_EQ(under->enables - under->disables, under->gameObject()->activeInHierarchy() ? 1 : 0);
  }
  EXPECT_EQ(leaf->starts, 1);
  EXPECT_EQ(leaf->updates, 6);  // shown for the last three steps
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(FrameBookkeeping, BehavioursAddedOrRemovedDuringAPhaseJoinItsListsFromTheNextFrame) {
  Harness h;
  auto host = h.rt().CreateObject("Host");
  auto adder = host->AddComponent<Counter>();
  auto victim = h.rt().CreateObject("Victim")->AddComponent<Counter>();
  auto quiet = h.rt().CreateObject("Quiet")->AddComponent<NoFrames>();
  Ref<Counter> added;
  adder->onUpdate = [&] {
    if (adder->updates == 2) {
      added = h.rt().CreateObject("Added")->AddComponent<Counter>();
      // Enough more to move the lists while they are walked.
      for (int i = 0; i < 64; ++i) h.rt().CreateObject("Filler")->AddComponent<Counter>();
      engine::Destroy(victim->gameObject());
    }
  };
  h.Frames(2);
  ASSERT_TRUE(added);
  EXPECT_EQ(quiet->starts, 1);  // no frame callback of its own, but it starts like any other
  EXPECT_EQ(added->starts, 0);
  EXPECT_EQ(added->updates, 0);
  EXPECT_EQ(added->lates, 0);  // the frame it was made in: not started, so no late call
  EXPECT_EQ(victim->lates, 1);  // removed at the end of the update phase: no late call that frame
  EXPECT_TRUE(victim.IsGone());
  h.Frames(1);
  EXPECT_EQ(added->starts, 1);
  EXPECT_EQ(added->updates, 1);
  EXPECT_EQ(added->lates, 1);
  EXPECT_EQ(victim->updates, 2);
  h.Seconds(0.1);
  EXPECT_GT(added->fixed, 0);
  EXPECT_EQ(added->fixed, adder->fixed - 1);  // every physics step since its start frame
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(FrameBookkeeping, TheCachedMainCameraFollowsTagsShowingSwitchingAndRemoval) {
  Harness h;
  h.WriteScene("Level", R"({"objects": [
    {"name": "First", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Second", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Spare", "components": [{"type": "Camera"}]}
  ]})");
  ASSERT_TRUE(h.Load("Level"));
  auto name = [] {
    auto main = engine::Camera::main();
    return main ? main->gameObject()->name() : std::string("none");
  };
  auto first = h.Find("First"), second = h.Find("Second"), spare = h.Find("Spare");
  const std::vector<std::tuple<const char*, std::function<void()>, const char*>> steps = {
      {"as loaded", [] {}, "First"},
      {"retag the first", [&] { first->SetTag("Untagged"); }, "Second"},
      {"tag the spare", [&] { spare->SetTag("MainCamera"); }, "Second"},
      {"switch the second camera off", [&] { second->GetComponent<engine::Camera>()->SetEnabled(false); }, "Spare"},
      {"hide the spare", [&] { spare->SetActive(false); }, "none"},
      {"tag the first again", [&] { first->SetTag("MainCamera"); }, "First"},
      {"remove the first's camera", [&] {
         engine::Destroy(first->GetComponent<engine::Camera>());
         h.rt().FlushDestroyed();
       }, "none"},
      {"add a camera to the first", [&] { first->AddComponent<engine::Camera>(); }, "First"},
      {"destroy the first", [&] {
         engine::Destroy(first);
         h.rt().FlushDestroyed();
       }, "none"},
      {"switch the second on", [&] { second->GetComponent<engine::Camera>()->SetEnabled(true); }, "Second"},
  };
  for (const auto& [what, step, expected] : steps) {
    SCOPED_TRACE(what);
    step();
    EXPECT_EQ(name(), expected);
    EXPECT_EQ(name(), expected);  // asked again: from the cache
  }
  // A new scene: the old one's cameras are gone.
  h.WriteScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Empty"));
  EXPECT_EQ(name(), "none");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(FrameBookkeeping, MethodsByNameAreLookedUpInTheFamilyMembersOwnRow) {
  Harness h;
  auto object = h.rt().CreateObject("Bells");
  auto a = object->AddComponent("FrameTestBellA").As<Bell>();
  auto b = object->AddComponent("FrameTestBellB").As<Bell>();
  auto byType = h.rt().CreateObject("ByType")->AddComponent<Bell>();
  ASSERT_TRUE(a && b && byType);
  EXPECT_EQ(b->className(), "FrameTestBellB");
  EXPECT_EQ(byType->className(), "FrameTestBellA");  // by type: the first name of the family

  EXPECT_TRUE(b->CallMethod("Dong"));
  EXPECT_FALSE(b->CallMethod("Ding"));  // the other member's method
  EXPECT_TRUE(h.log.Contains("'FrameTestBellB' on 'Bells' has no method 'Ding'"));
  EXPECT_TRUE(a->CallMethod("Ding"));
  EXPECT_TRUE(byType->CallMethod("Ding"));
  // A method row of another member is refused rather than called into the wrong row.
  EXPECT_FALSE(b->CallMethod(*a->FindMethod("Ding")));
  EXPECT_EQ(b->rings, 1);

  // Delayed calls, and cancelling them by name, in the member's own row.
  b->Invoke("Dong", 0.1f);
  b->Invoke("Dong", 0.1f);
  a->Invoke("Ding", 0.1f);
  b->CancelInvoke("Ding");  // not one of its methods: cancels nothing
  h.Seconds(0.2);
  EXPECT_EQ(b->rings, 3);
  EXPECT_EQ(a->rings, 2);
  b->Invoke("Dong", 0.1f);
  b->CancelInvoke("Dong");
  h.Seconds(0.2);
  EXPECT_EQ(b->rings, 3);

  // A button resolves its handler's method once and calls it on each click.
  h.WriteScene("Panel", R"({"objects": [
    {"name": "Bell", "components": [{"type": "FrameTestBellB"}]},
    {"name": "Button", "components": [{"type": "UIButton",
      "onClick": [{"target": "Bell", "component": "FrameTestBellB", "method": "Dong"}]}]}
  ]})");
  ASSERT_TRUE(h.Load("Panel"));
  auto button = h.Get<engine::UIButton>("Button");
  button->Click();
  button->Click();
  EXPECT_EQ(h.Get<Bell>("Bell")->rings, 2);
}

TEST(FrameBookkeeping, AnEditedSceneOrTemplateFileIsReadAgainAndAnUnchangedOneIsNot) {
  Harness h;
  h.WriteScene("Level", R"({"objects": [{"name": "One"}]})");
  h.WriteTemplate("Prefabs/thing", R"({"name": "Thing"})");
  ASSERT_TRUE(h.Load("Level"));
  auto& resources = h.rt().resources();
  auto parsed = resources.LoadSceneFile("Level");
  EXPECT_EQ(resources.LoadSceneFile("Level"), parsed);  // the same parsed form, not parsed again
  EXPECT_EQ(resources.LoadTemplate("Prefabs/thing"), resources.LoadTemplate("Prefabs/thing"));

  // Rewritten through the harness: the same size, at once.
  h.WriteScene("Level", R"({"objects": [{"name": "Two"}]})");
  ASSERT_TRUE(h.Load("Level"));
  EXPECT_TRUE(h.Find("Two"));
  EXPECT_FALSE(h.Find("One"));

  // Rewritten by someone else: seen by its size and time of writing.
  std::ofstream(h.assetsDir() / "scenes" / "Level.json") << R"({"objects": [{"name": "Three"}, {"name": "Four"}]})";
  std::ofstream(h.assetsDir() / "Resources" / "Prefabs" / "thing.json") << R"({"name": "Renamed thing"})";
  ASSERT_TRUE(h.Load("Level"));
  EXPECT_TRUE(h.Find("Three") && h.Find("Four"));
  EXPECT_EQ(h.rt().Instantiate("Prefabs/thing")->name(), "Renamed thing");

  // A layer over the folder finds its own file.
  pwhtest::TempDir layer;
  std::filesystem::create_directories(layer.path() / "scenes");
  std::ofstream(layer.path() / "scenes" / "Level.json") << R"({"objects": [{"name": "Layered"}]})";
  engine::Resources layered({h.assetsDir(), layer.path()});
  EXPECT_EQ((*layered.LoadSceneFile("Level"))["objects"][0]["name"], "Layered");
  EXPECT_EQ((*resources.LoadSceneFile("Level"))["objects"][0]["name"], "Three");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(FrameBookkeeping, ADestroyThatKeepsMakingDestroysIsReportedWhenTheFlushGivesUp) {
  Harness h;
  Hydra::grow = true;
  Hydra::made = 0;
  auto first = h.rt().CreateObject("Head");
  first->AddComponent<Hydra>();
  engine::Destroy(first);
  h.rt().FlushDestroyed();
  EXPECT_EQ(h.log.Count("destruction did not settle in 64 passes"), 1) << h.log.All();
  EXPECT_EQ(Hydra::made, 64);
  // The frame goes on; once the chain stops, the rest is removed quietly.
  Hydra::grow = false;
  h.Frames(1);
  EXPECT_EQ(h.log.Errors(), 1);
  EXPECT_FALSE(h.Find("Head"));

  // A removal that keeps making scene objects: the unload gives up after its rounds, with a line.
  Sprout::grow = true;
  h.rt().CreateObject("Sprout")->AddComponent<Sprout>();
  h.WriteScene("Next", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Next"));
  EXPECT_TRUE(h.log.Contains("scene unload: removed objects kept making new ones for 8 rounds")) << h.log.All();
  Sprout::grow = false;
}
