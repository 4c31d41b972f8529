#include "engine/runner/runner.h"

int main(int argc, char** argv) { return engine::RunnerMain(argc, argv); }
