/*
 * Runs a shipped script in the harness, gathers its dumps and both save files, and looks up
 * objects and components in a dump.
 */
#include "support/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/resources.h"

namespace pwhtest {

Played PlayShipped(Harness& h, const std::string& scriptName) {
  Played played;
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  std::ifstream in(engine::DefaultAssetsDir().parent_path() / "tools" / "scripts" / scriptName);
  engine::Json script = engine::Json::parse(in);
  // EXPECT records a failure and goes on, so a script that fails this check is still played.
  EXPECT_EQ(engine::CheckScript(script), "") << scriptName;
  EXPECT_TRUE(h.Load("Start"));
  std::ostringstream out;
  EXPECT_EQ(engine::PlayScript(h.rt(), script, out), "") << scriptName;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) played.dumps.push_back(engine::Json::parse(line));
  played.savedFirst = engine::Json::parse(std::ifstream(h.dataDir() / "Purlwickhopper.json"));
  played.savedSecond = engine::Json::parse(std::ifstream(h.dataDir() / "Purlwickhopper2.json"));
  return played;
}

// The pointer aims into `dump`, so it is valid only while that JSON lives unchanged.
const engine::Json* FindInDump(const engine::Json& dump, const std::string& key, const std::string& value) {
  for (const auto& o : dump["objects"]) {
    if (o[key] == value) return &o;
  }
  return nullptr;
}

const engine::Json& ComponentIn(const engine::Json& object, const std::string& type) {
  for (const auto& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  // Static, so the reference returned for a missing type outlives the call.
  static const engine::Json none;
  return none;
}

}  // namespace pwhtest
