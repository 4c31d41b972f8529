/*
 * Runs a command through popen, reads its output in chunks until end of file, then turns the
 * shell's wait status into an exit code.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace pwhtest {

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace pwhtest
