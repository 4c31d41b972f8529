#include "engine/runner/runner.h"

int main(int argc, char** argv) {
  const engine::AppInfo app{.name = "purlwickhopper", .dataFolderName = "purlwickhopper"};
  return engine::RunnerMain(argc, argv, app);
}
