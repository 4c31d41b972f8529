#include "engine/desktop/front_end.h"
#include "engine/runner/runner.h"

int main(int argc, char** argv) {
  engine::desktop::InstallFrontEnd();
  return engine::RunnerMain(argc, argv);
}
