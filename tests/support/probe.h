#pragma once
// Probe: a behaviour that writes every callback it gets into a shared journal, as "label.Callback".
// Frame callbacks are written only when `frames` is set, so lifecycle journals stay short.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace pwhtest {

std::vector<std::string>& Journal();
// Journal entries that start with `label.` (or all when empty), in order.
std::vector<std::string> JournalOf(const std::string& label = "");

class Probe : public engine::Behaviour {
 public:
  std::string label = "probe";
  bool frames = false;
  int counter = 0;  // raised by Tick, the method called by name
  std::string destroySelfIn;  // "Awake", "Start", ...: destroys its own object there

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (frames) Note("FixedUpdate");
  }
  void Update() override {
    if (frames) Note("Update");
  }
  void LateUpdate() override {
    if (frames) Note("LateUpdate");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Tick() {
    ++counter;
    Note("Tick");
  }
  engine::Routine Wait() {
    Note("Wait.begin");
    co_await engine::Seconds(0.25);
    Note("Wait.end");
  }

 private:
  void Note(const std::string& what);
};

}  // namespace pwhtest
