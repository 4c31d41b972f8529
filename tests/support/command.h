#pragma once
// Runs a shell command line (the game's executable, in the tests that drive it from outside) and keeps
// what it printed on standard output.

#include <string>

namespace pwhtest {

struct CommandRun {
  int exitCode = -1;  // -1 when it could not be started or did not exit normally
  std::string out;
};

CommandRun RunCommand(const std::string& command);

}  // namespace pwhtest
