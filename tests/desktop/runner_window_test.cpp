// The executable with its window: a script drives the windowed game as it drives the headless one (the
// same dumps), its screenshot step writes what the player sees, and without a display the run says so
// in one line and how to run headless.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <fstream>

#include "engine/desktop/sdl_handles.h"
#include "engine/scene/resources.h"
#include "support/command.h"
#include "support/harness.h"

namespace {

using GameRun = pwhtest::CommandRun;

// `env` goes before the command (variables to set or "-u NAME" to drop); standard error joins the
// output when `withErrors`.
GameRun RunGame(const std::string& env, const std::string& args, bool withErrors = false) {
  return pwhtest::RunCommand("env " + env + " " + PWH_RUNNER + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

const std::string kOffscreen =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PWH_SETTING_WINDOW_WIDTH=640 PWH_SETTING_WINDOW_HEIGHT=360";

}  // namespace

TEST(RunnerWindow, AScriptPlaysTheSameInTheWindowAsHeadless) {
  pwhtest::TempDir windowData("pwh-win"), headlessData("pwh-head");
  const std::string script = (engine::DefaultAssetsDir().parent_path() / "tools" / "scripts" / "first-level-clear.json").string();
  const std::string common = " --clock 2026-12-27T10:00:00+09:00 --script " + script;
  GameRun windowed = RunGame(kOffscreen, "--data-dir " + windowData.path().string() + common);
  GameRun headless = RunGame("", "--headless --data-dir " + headlessData.path().string() + common);
  ASSERT_EQ(windowed.exitCode, 0);
  ASSERT_EQ(headless.exitCode, 0);
  EXPECT_FALSE(headless.out.empty());
  EXPECT_EQ(windowed.out, headless.out);
}

TEST(RunnerWindow, TheScreenshotStepWritesThePictureAndNeedsTheWindow) {
  pwhtest::TempDir work("pwh-shot");
  const auto shot = work.path() / "main.png";
  const auto script = work.path() / "shot.json";
  std::ofstream(script) << R"([{"frames": 3}, {"screenshot": ")" << shot.string() << R"("}])";
  const std::string args = "--data-dir " + (work.path() / "data").string() + " --scene Main --script " + script.string();

  ASSERT_EQ(RunGame(kOffscreen, args).exitCode, 0);
  engine::desktop::SurfaceHandle picture(IMG_Load(shot.c_str()));
  ASSERT_TRUE(picture) << IMG_GetError();
  EXPECT_EQ(picture->w, 640);
  EXPECT_EQ(picture->h, 360);

  GameRun headless = RunGame("", "--headless " + args, true);
  EXPECT_EQ(headless.exitCode, 3);
  EXPECT_NE(headless.out.find("a screenshot needs the window"), std::string::npos) << headless.out;
}

TEST(RunnerWindow, WithoutADisplayTheRunSaysSoInOneLineAndExits) {
  GameRun run = RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1 --data-dir /nonexistent/pwh", true);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find("no display"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
}
