#pragma once
// Plays a replay shipped in tools/scripts/ the way the runner plays it (the game's own assets, from the
// start scene) and reads what its dumps show.

#include <string>
#include <vector>

#include "engine/runner/runner.h"
#include "support/harness.h"

namespace pwhtest {

struct Played {
  std::vector<engine::Json> dumps;  // one per dump step, in order
  engine::Json savedFirst;          // the two save records as the run left them
  engine::Json savedSecond;
};

// Plays tools/scripts/<scriptName> in `h`; a save placed in h.dataDir() beforehand is the player's.
Played PlayShipped(Harness& h, const std::string& scriptName);

// The first object of a scene dump whose `key` ("path", "tag", "name") is `value`; null if none.
const engine::Json* FindInDump(const engine::Json& dump, const std::string& key, const std::string& value);
// The component of that type on a dumped object; null JSON if it has none.
const engine::Json& ComponentIn(const engine::Json& object, const std::string& type);

}  // namespace pwhtest
