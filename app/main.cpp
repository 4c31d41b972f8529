/*
 * Installs the desktop front end, then hands over to the engine's runner.
 */
#include "engine/desktop/front_end.h"
#include "engine/runner/runner.h"

int main(int argc, char** argv) {
  engine::desktop::InstallFrontEnd();
  const engine::AppInfo app{.name = "purlwickhopper", .dataFolderName = "purlwickhopper"};
  // The runner's result becomes the exit status.
  return engine::RunnerMain(argc, argv, app);
}
