// Scenes from data: loading, kept objects, build order, finders and bad data.

#include <array>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "support/harness.h"
#include "support/probe.h"

using engine::GameObject;
using engine::Ref;
using pwhtest::Harness;
using pwhtest::JournalOf;
using pwhtest::Probe;

namespace {

// Every field kind a scene can set.
class Fields : public engine::Behaviour {
 public:
  // The defaults are part of the tests: a value that is refused leaves its member untouched, so
  // reading 0 back shows that nothing was written.
  int count = 0;
  float power = 0;
  bool flag = false;
  std::string text;
  engine::Vec3 where;
  // Scene data gives a path such as "Marks/Left". The object may be listed after the one that
  // refers to it, so references can only be resolved once the scene's objects exist.
  Ref<GameObject> target;
  // The scene names an object here too, but the reference lands on that object's Probe component.
  // An object without one is reported and the reference stays unset.
  Ref<Probe> probe;
  std::vector<Ref<GameObject>> marks;
  std::vector<float> numbers;
};

// Asks for a scene load in its frame step and notes that the rest of the handler still runs.
class Navigator : public engine::Behaviour {
 public:
  std::string next;
  bool afterLoad = false;
  // Acts once for each name put into next. LoadScene only asks for the switch, so the active scene
  // is still the old one when the call returns and afterLoad becomes true.
  void Update() override {
    if (next.empty()) return;
    engine::Runtime::Current().LoadScene(next);
    afterLoad = engine::Runtime::Current().activeSceneName() != next;
    // Must come last, because the comparison above still reads the name. Emptying it also keeps
    // later frames from asking for the same load again.
    next.clear();
  }
};

// One class registered under many names, each configured by a row of a table; the row also decides
// which field name a scene uses for the same member.
class Numbered : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    int number;
    // The key that scene data uses for count. It differs by row while the member stays the same,
    // so "Count3": 7 on a Numbered3 ends up in count.
    std::string_view countField;
  };
  // Being constexpr, the table is ready before any static initializer runs, so the registration
  // below can read it during start-up. The views point at literals, which live as long as the
  // program.
  static constexpr std::array<Row, 3> kRows = {{{"Numbered1", 1, "count"}, {"Numbered2", 2, "count"},
                                                {"Numbered3", 3, "Count3"}}};
  // The number is copied out and the row is not kept. The default argument also lets the class be
  // built without a row, as the first entry.
  explicit Numbered(const Row& row = kRows[0]) : number(row.number) {}
  int number;
  int count = 0;
};

// The constant exists for its initializer, which registers the whole family during static
// initialisation, before the tests run. The callback receives the row along with the builder,
// which is how one class gets a different key under each name.
const bool kNumberedFamily = engine::RegisterFamily<Numbered>(
    Numbered::kRows, [](engine::ClassBuilder<Numbered>& c, const Numbered::Row& row) {
      c.Field(std::string(row.countField), &Numbered::count);
    });

struct Scenes : ::testing::Test {
  // The journal is reached through a free function and is not part of the fixture, so entries from
  // an earlier test could otherwise show up here. The harness needs no such reset, since
  // googletest builds a new fixture for each test.
  void SetUp() override { pwhtest::Journal().clear(); }
  Harness h;
};

}  // namespace

// Only keys bound here can be set from a scene. Any other key is reported by name, as the bad-data
// test checks with "nosuchfield".
PWH_REGISTER(Fields) {
  c.Field("count", &Fields::count);
  c.Field("power", &Fields::power);
  c.Field("flag", &Fields::flag);
  c.Field("text", &Fields::text);
  c.Field("where", &Fields::where);
  c.Field("target", &Fields::target);
  c.Field("probe", &Fields::probe);
  c.Field("marks", &Fields::marks);
  c.Field("numbers", &Fields::numbers);
}
PWH_REGISTER(Navigator) { c.Field("next", &Navigator::next); }

TEST_F(Scenes, FieldsOfEveryKindAreSetFromSceneData) {
  // F comes first and refers to Marks and P further down, so the test also covers references to
  // objects that are listed later.
  h.WriteScene("S", R"({"objects": [
    {"name": "F", "components": [{"type": "Fields", "count": 3, "power": 1300.5, "flag": true,
      "text": "<color=#F43F3F>잎</color>", "where": [1, 2], "target": "Marks/Left",
      "probe": "P", "marks": ["Marks/Left", "Marks/Right"], "numbers": [0.5, 2]}]},
    {"name": "Marks", "children": [{"name": "Left", "position": [-3, 0]}, {"name": "Right", "position": [3, 0]}]},
    {"name": "P", "components": [{"type": "Probe"}]}
  ]})");
  ASSERT_TRUE(h.Load("S"));
  auto f = h.Get<Fields>("F");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->count, 3);
  EXPECT_FLOAT_EQ(f->power, 1300.5f);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->text, "<color=#F43F3F>잎</color>");
  // Two numbers are enough for a Vec3; z stays 0.
  EXPECT_EQ(f->where, (engine::Vec3{1, 2, 0}));
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->name(), "Left");
  EXPECT_TRUE(f->probe);
  // Stops the test on a wrong size, because the next check indexes the list.
  ASSERT_EQ(f->marks.size(), 2u);
  // Marks has no position of its own, so the world x of Right equals its local 3. This also shows
  // that the list keeps the order of the data.
  EXPECT_EQ(f->marks[1]->transform().position().x, 3);
  EXPECT_EQ(f->numbers, (std::vector<float>{0.5f, 2}));
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST_F(Scenes, BadDataIsLoggedWithFileAndObjectAndTheRestLoads) {
  h.WriteScene("Bad", R"({"objects": [
    {"name": "A", "components": [{"type": "NoSuchClass"}, {"type": "Fields", "count": "three",
      "nosuchfield": 1, "target": "Missing/Object", "probe": "B"}, {"type": "Probe", "label": "a"}]},
    {"name": "B", "layer": 40, "wobble": 1},
    {"template": "Prefabs/none"},
    "not an object"
  ]})");
  // The load still succeeds: a bad entry or field costs only itself, not the scene.
  ASSERT_TRUE(h.Load("Bad"));
  // Some entries are whole lines with file and object, others just the part that matters. They are
  // searched for one by one, so the order in which they are logged is not fixed by this test.
  const char* expected[] = {
      "scenes/Bad.json: object 'A': unknown class 'NoSuchClass'",
      "scenes/Bad.json: object 'A': Fields.count expects a whole number",
      "scenes/Bad.json: object 'A': class 'Fields' has no scene-settable field 'nosuchfield'",
      "scenes/Bad.json: object 'A': reference to missing object 'Missing/Object'",
      "object 'B' has no component of the referenced type",
      "layer 40 is outside 0..31",
      "scenes/Bad.json: object 'B': unknown object property 'wobble'",
      "template 'Prefabs/none' not found",
      "an object entry is not a JSON object",
  };
  for (const char* line : expected) EXPECT_TRUE(h.log.Contains(line)) << line << "\n" << h.log.All();
  // The Probe is the last component of A, behind an unknown class and a Fields with four bad
  // values, so its journal shows that neither stopped the loop over components.
  EXPECT_EQ(JournalOf(), (std::vector<std::string>{"a.Awake", "a.OnEnable"})) << "the rest of A still loads";
  EXPECT_TRUE(h.Find("B"));
}

TEST_F(Scenes, AMissingOrBrokenSceneLeavesTheCurrentOneInPlace) {
  h.WriteScene("Here", R"({"objects": [{"name": "Stay"}]})");
  h.WriteScene("Broken", R"({"objects": [)");
  ASSERT_TRUE(h.Load("Here"));
  h.rt().LoadScene("Nowhere");
  // A requested switch happens at a frame. Without running one, the checks below would pass even
  // if the load were still waiting to go through.
  h.Frames(1);
  EXPECT_EQ(h.rt().activeSceneName(), "Here");
  EXPECT_TRUE(h.Find("Stay"));
  EXPECT_TRUE(h.log.Contains("scene 'Nowhere' does not exist; staying in 'Here'"));
  EXPECT_FALSE(h.Load("../Here")) << "scene names are plain names, never paths";
  h.Load("Broken");
  EXPECT_TRUE(h.log.Contains("is not valid JSON"));
}

TEST_F(Scenes, LoadTakesEffectNextFrameAndKeptObjectsSurvive) {
  // The position in this list is the build index: First is 0 and Second is 1, which the index
  // checks and the load by number rely on.
  h.WriteBuildOrder({"First", "Second"});
  h.WriteScene("First", R"({"objects": [
    {"name": "Nav", "components": [{"type": "Navigator"}, {"type": "Probe", "label": "nav"}]},
    {"name": "Keeper", "kept": true, "components": [{"type": "Probe", "label": "keep"}]},
    {"name": "Service", "components": [{"type": "Probe", "label": "svc"}]}]})");
  h.WriteScene("Second", R"({"objects": [{"name": "New", "components": [{"type": "Probe", "label": "new"}]}]})");
  ASSERT_TRUE(h.Load("First"));
  EXPECT_EQ(h.rt().activeSceneBuildIndex(), 0);
  // There are two ways to keep an object across a load: Keeper uses "kept" in the data, Service is
  // marked from code. Both are checked after the switch.
  engine::DontDestroyOnLoad(h.Find("Service"));
  auto nav = h.Get<Navigator>("Nav");
  auto navProbe = h.Get<Probe>("Nav");
  // Due in one second, so it is still pending when the scene changes a few frames later. The two
  // seconds run afterwards go well past that moment.
  navProbe->Invoke("Tick", 1.0f);
  h.Frames(1);
  // Set between frames, so the next frame's Update asks for the load and the frame after it makes
  // the switch. That is why First is still active after one frame and Second after two.
  nav->next = "Second";
  h.Frames(1);
  EXPECT_TRUE(nav->afterLoad) << "the handler that asked for the load runs to its end in the old scene";
  EXPECT_EQ(h.rt().activeSceneName(), "First");
  h.Frames(1);
  EXPECT_EQ(h.rt().activeSceneName(), "Second");
  EXPECT_EQ(h.rt().activeSceneBuildIndex(), 1);
  EXPECT_TRUE(nav.IsGone());
  EXPECT_TRUE(h.Find("Keeper"));
  EXPECT_TRUE(h.Find("Service"));
  EXPECT_TRUE(h.Find("New"));
  auto journal = JournalOf("nav");
  // Only the last entry is compared, so nothing may be journalled for nav after its OnDestroy.
  EXPECT_EQ(journal.back(), "nav.OnDestroy");
  h.Seconds(2);
  EXPECT_EQ(navProbe->counter, 0) << "its pending call died with it";
  // This load goes by build index and is asked for between frames, so a single frame is enough to
  // bring First back.
  h.rt().LoadScene(0);
  h.Frames(1);
  EXPECT_EQ(h.rt().activeSceneName(), "First");
}

TEST_F(Scenes, FindersSeeWhatTheGameExpects) {
  h.WriteScene("S", R"({"objects": [
    {"name": "Canvas", "tag": "Canvas", "children": [
      {"name": "ClearPanel1", "active": false, "components": [{"type": "Probe", "label": "hidden"}]},
      {"name": "Shown", "components": [{"type": "Probe", "label": "shown"}],
       "children": [{"name": "Deep", "components": [{"type": "Probe", "label": "deep"}]}]}]},
    {"name": "Ball", "tag": "Player", "active": false},
    {"name": "Ball", "tag": "Player"}
  ]})");
  ASSERT_TRUE(h.Load("S"));
  auto canvas = h.rt().FindWithTag("Canvas");
  ASSERT_TRUE(canvas);
  // FindChild goes down from a known object and also sees inactive children, unlike the runtime's
  // find two checks below, which skips the same panel.
  EXPECT_TRUE(canvas->FindChild("ClearPanel1")) << "hidden children are found by name";
  EXPECT_TRUE(canvas->FindChild("Shown/Deep"));
  EXPECT_FALSE(h.Find("ClearPanel1")) << "a plain find sees active objects only";
  EXPECT_TRUE(h.Find("Canvas/Shown/Deep"));
  // Two objects share the name and the tag, and the inactive one is listed first. A search that
  // took the first match regardless of state would fail here.
  EXPECT_TRUE(h.rt().FindWithTag("Player")->activeInHierarchy());
  EXPECT_EQ(h.rt().FindGameObjectsWithTag("Player").size(), 1u);
  // There are three probes below the canvas: hidden, shown and deep. The default leaves out the
  // one on the inactive panel, and passing true brings it back.
  EXPECT_EQ(canvas->GetComponentsInChildren<Probe>().size(), 2u) << "shown descendants only";
  EXPECT_EQ(canvas->GetComponentsInChildren<Probe>(true).size(), 3u);
  // GetComponent looks at the object itself and not below it; the canvas has probes only on its
  // descendants.
  EXPECT_FALSE(canvas->GetComponent<Probe>());
  auto deep = h.Find("Canvas/Shown/Deep");
  // Lookups and Path must follow a rename, so neither may go on using the name from the scene
  // data.
  deep->SetName("Renamed");
  EXPECT_EQ(deep->name(), "Renamed");
  EXPECT_TRUE(canvas->FindChild("Shown/Renamed"));
  EXPECT_EQ(deep->Path(), "Canvas/Shown/Renamed");
}

TEST_F(Scenes, TemplatesBuildAtAPositionUnderAParentAndResolveTheirOwnReferences) {
  // The target path starts with the template's own root name, so it has to be resolved inside each
  // copy rather than across the scene.
  h.WriteTemplate("Prefabs/marked", R"({"name": "Marked", "position": [1, 0], "components": [
    {"type": "Fields", "target": "Marked/Tip"}], "children": [{"name": "Tip", "position": [0, 1]}]})");
  h.WriteScene("S", R"({"objects": [{"name": "Holder", "position": [10, 10], "rotation": 90},
                                     {"template": "Prefabs/marked", "name": "FromScene", "position": [-5, 0]}]})");
  ASSERT_TRUE(h.Load("S"));
  auto holder = h.Find("Holder");
  // The three calls cover position alone, parent alone and both. A given position is a world
  // position even under a parent; without one, the template's own position is used as local to the
  // parent.
  auto a = h.rt().Instantiate("Prefabs/marked", engine::Vec3{2, 3, 0});
  auto b = h.rt().Instantiate("Prefabs/marked", std::nullopt, holder);
  auto both = h.rt().Instantiate("Prefabs/marked", engine::Vec3{0, 0, 0}, holder);
  EXPECT_EQ(a->transform().position(), (engine::Vec3{2, 3, 0}));
  // Under a parent turned 90 degrees, the template's local (1, 0) lies at (10, 11).
  EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
  // Turning (1, 0) by 90 degrees gives (0, 1), and adding the holder's (10, 10) gives (10, 11).
  // The tolerance absorbs float rounding in the rotation.
  EXPECT_NEAR(b->transform().position().y, 11, 1e-4);
  // The holder stands at x 10, so 0 here means the position was not taken as local to it.
  EXPECT_NEAR(both->transform().position().x, 0, 1e-4);
  EXPECT_EQ(both->parent().get(), holder.get());
  // Copies share the names Marked and Tip, so comparing names would prove nothing; the object
  // pointers are compared instead.
  EXPECT_EQ(a->GetComponent<Fields>()->target.get(), a->FindChild("Tip").get()) << "its own tip, not another's";
  // Name and position in the scene entry override those in the template.
  EXPECT_EQ(h.Find("FromScene")->transform().position(), (engine::Vec3{-5, 0, 0}));
  EXPECT_FALSE(h.rt().Instantiate("Prefabs/absent"));
  EXPECT_TRUE(h.log.Contains("template 'Prefabs/absent' not found"));
}

TEST_F(Scenes, AFamilyIsOneClassUnderManyNames) {
  h.WriteScene("S", R"({"objects": [{"name": "Two", "components": [{"type": "Numbered2", "count": 4}]},
                                     {"name": "Three", "components": [{"type": "Numbered3", "Count3": 7}]}]})");
  ASSERT_TRUE(h.Load("S"));
  EXPECT_EQ(h.Get<Numbered>("Two")->number, 2);
  EXPECT_EQ(h.Get<Numbered>("Three")->number, 3);
  // The name is the one the component was registered and created under, although the C++ type is
  // Numbered for all three.
  EXPECT_EQ(h.Get<Numbered>("Three")->className(), "Numbered3");
  EXPECT_EQ(h.Get<Numbered>("Two")->count, 4);
  EXPECT_EQ(h.Get<Numbered>("Three")->count, 7) << "the row names the field";
  // The shared member does not make "count" a key everywhere: Numbered3 knows it only as "Count3".
  EXPECT_EQ(engine::Registry::Global().Find("Numbered3")->FindField("count"), nullptr);
  EXPECT_FALSE(engine::RegisterClass<Numbered>("Numbered1", nullptr)) << "names are unique";
  EXPECT_TRUE(h.log.Contains("class 'Numbered1' is registered twice"));
}

// A huge number in a scene used to be converted unchecked (undefined behaviour); now it is refused
// and the field keeps its default.
TEST_F(Scenes, NumbersOutOfRangeAreRefusedNotConverted) {
  // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, the same as the default.
  // The error total at the end is what tells a refusal from a wrap. 1e39 fits a double but lies
  // above the float maximum of about 3.4e38.
  h.WriteScene("Huge", R"({"objects": [
    {"name": "A", "layer": 1e300, "components": [{"type": "Fields", "count": 1e300, "power": 1e300,
                                                 "where": [1e300, 0]}]},
    {"name": "B", "layer": 4294967296, "components": [{"type": "Fields", "count": 4294967296,
                                                      "numbers": [1, 1e39]}]},
    {"name": "C", "scale": 1e300, "components": [{"type": "Fields", "count": -2147483648}]}]})");
  ASSERT_TRUE(h.Load("Huge"));
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(h.Find(name)->layer(), 0);
    EXPECT_EQ(h.Get<Fields>(name)->count, 0);
  }
  EXPECT_EQ(h.Get<Fields>("A")->power, 0);
  EXPECT_EQ(h.Get<Fields>("A")->where.x, 0);
  // The refused scale leaves the default of 1, not 0.
  EXPECT_EQ(h.Find("C")->transform().localScale().x, 1);
  EXPECT_EQ(h.Get<Fields>("C")->count, -2147483648) << "the ends of the range still fit";
  EXPECT_TRUE(h.log.Contains("object 'A': 'layer' expects a whole number from")) << h.log.All();
  EXPECT_TRUE(h.log.Contains("Fields.power expects a number within the float range")) << h.log.All();
  // A gives four errors (layer, count, power, where), B three (layer, count, numbers) and C one
  // (scale). The lowest int on C adds none.
  EXPECT_EQ(h.log.Errors(), 8) << h.log.All();
}

// A truncated scene used to count as loaded: the current scene was unloaded first and an empty one
// took its place.
TEST_F(Scenes, ASceneThatCannotBeReadLeavesTheCurrentOneWithOneErrorLine) {
  h.WriteScene("Here", R"({"objects": [{"name": "Stay"}]})");
  h.WriteScene("Truncated", R"({"objects": [{"name": "Half", "comp)");
  // The brackets are balanced, so the nesting depth is the only thing wrong with this scene.
  h.WriteScene("Deep", R"({"objects": [{"name": "X", "comment": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}]}");
  // Valid JSON, but without the "objects" list, so it gets past the parser and must be refused by
  // the check on its shape.
  h.WriteScene("Shapeless", R"({"things": []})");
  ASSERT_TRUE(h.Load("Here"));
  for (const char* bad : {"Truncated", "Deep", "Shapeless"}) {
    SCOPED_TRACE(bad);
    // Starts the count afresh for each scene, so the two errors below belong to this pass alone.
    h.log.Clear();
    EXPECT_FALSE(h.Load(bad));
    // The second try goes through the runtime and takes effect at a frame, while the one above
    // uses the harness and reports its result at once.
    h.rt().LoadScene(bad);
    h.Frames(1);
    EXPECT_EQ(h.rt().activeSceneName(), "Here");
    EXPECT_TRUE(h.Find("Stay"));
    EXPECT_EQ(h.log.Errors(), 2) << "one line for each of the two tries\n" << h.log.All();
    EXPECT_EQ(h.log.Count("staying in 'Here'"), 2) << h.log.All();
  }
  // The log was cleared at the start of each pass, so it now holds only the lines for Shapeless,
  // the last one.
  EXPECT_TRUE(h.log.Contains("scenes/Shapeless.json expects { \"objects\""));
}

TEST_F(Scenes, DeepTemplateIsNotBuilt) {
  // 5000 levels are far past the limit of 256 that the message names, and the brackets are
  // balanced, so depth is the only cause.
  h.WriteTemplate("Prefabs/Deep", "{\"name\": \"D\", \"comment\": " + std::string(5000, '[') +
                                      std::string(5000, ']') + "}");
  h.WriteScene("Here", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Here"));
  EXPECT_FALSE(h.rt().Instantiate("Prefabs/Deep"));
  EXPECT_TRUE(h.log.Contains("template 'Prefabs/Deep' is not valid JSON: nests deeper than 256 levels"))
      << h.log.All();
}

TEST_F(Scenes, StepSecondsRefusesACountPastWhatAFrameCounterHolds) {
  h.WriteScene("Here", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Here"));
  // Frames may already have run during the load, so the checks compare with this count and not
  // with zero.
  const auto frame = h.rt().clock().frame;
  h.rt().StepSeconds(1e300);
  EXPECT_EQ(h.rt().clock().frame, frame);
  EXPECT_TRUE(h.log.Contains("seconds is out of range; no frames run")) << h.log.All();
  h.rt().StepSeconds(0.05);
  // At 60 frames a second, 0.05 seconds make 3 frames. It also shows that the refused call left
  // the clock usable.
  EXPECT_EQ(h.rt().clock().frame, frame + 3);
}

// A crafted scene name must not write a line of its own into the log.
TEST_F(Scenes, ControlCharactersInNamesReachTheLogEscaped) {
  h.WriteScene("Here", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Here"));
  // An array rather than a pointer, so that sizeof covers the zero byte in the middle. The length
  // passed below leaves out only the closing terminator; a plain C string would end before "tail".
  const char name[] = "Evil\n[error] forged line\r\x1b[2J\0tail";
  h.Load(std::string(name, sizeof name - 1));
  ASSERT_EQ(h.log.lines.size(), 1u);
  const std::string& line = h.log.lines[0].second;
  // The explicit length of 4 puts the zero byte into the set of characters searched for; without
  // it the set would end at the escape character.
  EXPECT_EQ(line.find_first_of(std::string("\n\r\x1b\0", 4)), std::string::npos) << line;
  // Newline and carriage return get their short forms, other control characters become \x and two
  // hex digits.
  EXPECT_NE(line.find("Evil\\n[error] forged line\\r\\x1b[2J\\x00tail"), std::string::npos) << line;
}
