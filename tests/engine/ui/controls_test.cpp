/*
 * Checks that sliders and buttons call the handlers which scene data binds to them by object,
 * component class and method name. A probe behaviour records what it was called for, so the tests
 * can compare the order of calls as well as their number. Sliders are driven directly from code,
 * while most clicks go through runner scripts in JSON, which are checked before they are played.
 * Each test writes and loads its scene before it looks up a component, because bindings and
 * references are filled in by the load.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/runner/runner.h"
#include "engine/scene/registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_button.h"
#include "support/harness.h"

namespace {

// Handlers the scenes below bind by name.
class MenuProbe : public engine::Behaviour {
 public:
  // Filled from the scene by object path. Changed follows it without a test, so a scene that binds
  // Changed has to set this field too.
  engine::Ref<engine::Slider> music;
  std::vector<float> heard;  // the slider's value at each call
  std::vector<std::string> calls;
  // Takes no argument and reads the value back, so the slider must have stored the new value
  // before it calls its handlers.
  void Changed() { heard.push_back(music->value()); }
  void Play() { calls.push_back("Play"); }
  void Sound() { calls.push_back("Sound"); }
  // Destroys the button whose click is being handled. The path is relative to the object that
  // holds this probe, so it works only in a scene with Canvas/Close below it.
  void Close() {
    calls.push_back("Close");
    engine::Destroy(gameObject()->FindChild("Canvas/Close"));
  }
};

}  // namespace

PWH_REGISTER(MenuProbe) {
  c.Field("music", &MenuProbe::music);
  // A binding's "method" is matched against these strings, not against the C++ names. One that is
  // not registered, such as "Nope", is reported and skipped.
  c.Method("Changed", &MenuProbe::Changed);
  c.Method("Play", &MenuProbe::Play);
  c.Method("Sound", &MenuProbe::Sound);
  c.Method("Close", &MenuProbe::Close);
}

TEST(Slider, FiresOnlyWhenTheValueChanges) {
  pwhtest::Harness h;
  // "value" comes before the range on purpose: the range still applies to it.
  h.WriteScene("Setting", R"({"objects": [
    {"name": "Setting", "components": [{"type": "MenuProbe", "music": "Canvas/Music"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Music", "components": [{"type": "Slider", "value": 1, "minValue": 0, "maxValue": 1, "wholeNumbers": true,
        "onValueChanged": [{"target": "Setting", "component": "MenuProbe", "method": "Changed"}]}]}]}]})");
  ASSERT_TRUE(h.Load("Setting"));
  auto probe = h.Get<MenuProbe>("Setting");
  auto slider = probe->music;
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->value(), 1);
  EXPECT_TRUE(probe->heard.empty());  // the scene's value is a starting state, not an event

  // The rows build on each other: each starts from the value the previous one left, and heardAfter
  // is the whole history so far. From 1, setting 1 is silent and 0 is heard; 0.4 rounds to 0 and
  // is silent; 7 is clamped to 1 and heard; 3 is clamped to 1 again and is silent.
  struct Step {
    const char* what;
    float set;
    std::vector<float> heardAfter;
  } steps[] = {
      {"same value", 1, {}},
      {"a change", 0, {0}},
      {"rounds back to the same whole number", 0.4f, {0}},
      {"clamped to the top", 7, {0, 1}},
      {"clamped to what it already is", 3, {0, 1}},
  };
  for (const auto& s : steps) {
    slider->SetValue(s.set);
    EXPECT_EQ(probe->heard, s.heardAfter) << s.what;
  }

  // The slider stands at 1 here, so this is a real change, and only the choice of call keeps the
  // handlers quiet.
  slider->SetValueWithoutNotify(0);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(probe->heard.size(), 2u);

  // Listeners from code come after the scene's handlers.
  std::vector<float> listened;
  slider->AddListener([&](float v) { listened.push_back(v); });
  // The silent call left the value at 0, so dragging to 1 is a change and reaches both the scene's
  // handler and the listener.
  slider->Drag(1);
  EXPECT_EQ(probe->heard.back(), 1);
  EXPECT_EQ(listened, std::vector<float>{1});

  // The player cannot drag a slider that is not interactable; code still can set it.
  slider->interactable = false;
  slider->Drag(0);
  EXPECT_EQ(slider->value(), 1);
  // The blocked drag left the value at 1, so this is a change again and the listener hears 0.
  // Interactable limits the player's input, not the notifications.
  slider->SetValue(0);
  EXPECT_EQ(listened, (std::vector<float>{1, 0}));
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

namespace {
// Play lists Sound before Play, so the recorded order shows whether handlers run in the order of
// the data. Ok is active itself and is hidden only by its inactive parent Panel.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MenuProbe"}], "children": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "UIButton", "onClick": [
        {"target": "Menu", "component": "MenuProbe", "method": "Sound"},
        {"target": "Menu", "component": "MenuProbe", "method": "Play"}]}]},
      {"name": "Locked", "components": [{"type": "UIButton", "interactable": false, "onClick": [
        {"target": "Menu", "component": "MenuProbe", "method": "Play"}]}]},
      {"name": "Close", "components": [{"type": "UIButton", "onClick": [
        {"target": "Menu", "component": "MenuProbe", "method": "Close"},
        {"target": "Menu", "component": "MenuProbe", "method": "Sound"}]}]},
      {"name": "Panel", "active": false, "children": [
        {"name": "Ok", "components": [{"type": "UIButton", "onClick": [
          {"target": "Menu", "component": "MenuProbe", "method": "Play"}]}]}]}]}]}]})";

// Returns the problem as text, either from the check or from playing the script, and the tests
// take an empty text as success. A script that fails the check is not started. What the runner
// prints goes into a local stream and is dropped.
std::string Play(pwhtest::Harness& h, const char* script) {
  std::ostringstream out;
  auto steps = engine::Json::parse(script);
  if (std::string problem = engine::CheckScript(steps); !problem.empty()) return problem;
  return engine::PlayScript(h.rt(), steps, out);
}
}  // namespace

TEST(UIButton, ClickStepCallsTheHandlersBoundInSceneData) {
  pwhtest::Harness h;
  h.WriteScene("Main", kMenu);
  ASSERT_TRUE(h.Load("Main"));
  auto probe = h.Get<MenuProbe>("Menu");

  EXPECT_EQ(Play(h, R"([{"click": "Menu/Canvas/Play"}, {"frames": 1}])"), "");
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Sound", "Play"}));

  // Not interactable, or hidden: nothing happens (the runner cannot even find the hidden one).
  probe->calls.clear();
  EXPECT_EQ(Play(h, R"([{"click": "Menu/Canvas/Locked"}])"), "");
  EXPECT_NE(Play(h, R"([{"click": "Menu/Canvas/Panel/Ok"}])"), "");
  // Calling Click directly gets around the runner's lookup, so here the button itself has to
  // refuse while its panel is hidden.
  h.Get<engine::UIButton>("Menu/Canvas/Panel/Ok")->Click();
  auto play = h.Get<engine::UIButton>("Menu/Canvas/Play");
  // A third way to be out of action: the object is shown and the button is interactable, but the
  // component is disabled.
  play->SetEnabled(false);
  play->Click();
  EXPECT_TRUE(probe->calls.empty());

  // A panel shown makes its button work.
  h.Get<engine::UIButton>("Menu/Canvas/Panel/Ok")->gameObject()->parent()->SetActive(true);
  // The same script step failed while the panel was inactive; showing the parent is all that
  // changed.
  EXPECT_EQ(Play(h, R"([{"click": "Menu/Canvas/Panel/Ok"}])"), "");
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Play"});

  // A handler that destroys its own button: the rest of the click still runs, then the button is gone.
  probe->calls.clear();
  // Destroy does not remove the button in the middle of the click, so Sound, bound after Close,
  // still runs. The extra frame lets the removal take effect before the lookup below.
  EXPECT_EQ(Play(h, R"([{"click": "Menu/Canvas/Close"}, {"frames": 1}])"), "");
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Close", "Sound"}));
  EXPECT_FALSE(h.Find("Menu/Canvas/Close"));
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(UIButton, BadBindingLogsOneLineAndTheOthersStillRun) {
  struct Case {
    const char* what;
    // Placed first in the list, with a good binding to Sound behind it, so a bad entry that
    // stopped the list would show as missing calls.
    const char* binding;
    const char* logged;
  } cases[] = {
      {"missing method", R"({"target": "Menu", "component": "MenuProbe", "method": "Nope"})", "Nope"},
      {"missing object", R"({"target": "Nowhere", "component": "MenuProbe", "method": "Play"})", "Nowhere"},
      {"unknown class", R"({"target": "Menu", "component": "NoSuchClass", "method": "Play"})", "NoSuchClass"},
      {"class not on the object", R"({"target": "Menu/Go", "component": "MenuProbe", "method": "Play"})", "Menu/Go"},
      {"not a binding", R"({"target": "Menu", "method": "Play"})", "onClick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each case starts with an empty log, which the count of exactly one line
    // depends on.
    pwhtest::Harness h;
    h.WriteScene("Main", std::string(R"({"objects": [{"name": "Menu", "components": [{"type": "MenuProbe"}],
      "children": [{"name": "Go", "components": [{"type": "UIButton", "onClick": [)") + c.binding +
                             R"(, {"target": "Menu", "component": "MenuProbe", "method": "Sound"}]}]}]}]})");
    ASSERT_TRUE(h.Load("Main"));
    // Two clicks and still one log line: the bad binding is reported at the load, then left out
    // without further notice.
    EXPECT_EQ(Play(h, R"([{"click": "Menu/Go"}, {"click": "Menu/Go"}])"), "");
    EXPECT_EQ(h.log.lines.size(), 1u) << h.log.All();  // nothing more at the clicks
    EXPECT_EQ(h.log.Count(c.logged), 1) << h.log.All();
    auto probe = h.Get<MenuProbe>("Menu");
    // An entry without a "component" is malformed rather than unresolved. For that case only the
    // log is checked, not which handlers ran.
    if (std::string(c.what) != "not a binding") {
      EXPECT_EQ(probe->calls, (std::vector<std::string>{"Sound", "Sound"}));
    }
  }
}

TEST(UIButton, HandlerDestroyedAfterTheLoadIsReportedAtTheClick) {
  pwhtest::Harness h;
  h.WriteScene("Main", R"({"objects": [{"name": "Menu", "components": [{"type": "MenuProbe"}]},
    {"name": "Go", "components": [{"type": "UIButton", "onClick": [
      {"target": "Menu", "component": "MenuProbe", "method": "Play"}]}]}]})");
  ASSERT_TRUE(h.Load("Main"));
  h.rt().Destroy(h.Find("Menu"));
  // Destroy takes effect by the next frame. The binding was good at the load, so the loss of its
  // target can only be noticed at the click.
  h.Frames(1);
  // The runner still counts the click as done, since the button was found; the lost target shows
  // up only in the log.
  EXPECT_EQ(Play(h, R"([{"click": "Go"}])"), "");
  EXPECT_EQ(h.log.Count("is gone"), 1) << h.log.All();
}
