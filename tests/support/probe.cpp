/*
 * Keeps one journal shared by all probes and registers Probe's fields and methods under string
 * names.
 */
#include "support/probe.h"

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace pwhtest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : Journal()) {
    // The dot is part of the match, so label "a" does not pick up "ab.Start".
    if (label.empty() || e.rfind(label + ".", 0) == 0) out.push_back(e);
  }
  return out;
}

void Probe::Note(const std::string& what) {
  Journal().push_back(label + "." + what);
  // Journaled first, so the entry precedes whatever the destroy adds.
  if (destroySelfIn == what) engine::Destroy(gameObject());
}

}  // namespace pwhtest

using pwhtest::Probe;
PWH_REGISTER(Probe) {
  c.Field("label", &Probe::label);
  c.Field("frames", &Probe::frames);
  c.Field("counter", &Probe::counter);
  c.Field("destroySelfIn", &Probe::destroySelfIn);
  c.Method("Tick", &Probe::Tick);
  c.Method("Wait", &Probe::Wait);
}
