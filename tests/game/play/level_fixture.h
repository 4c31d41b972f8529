#pragma once
// A level under test: the game's own assets (ball templates, sprites) under a temporary folder, the
// persistent sound and ads services loaded from a small scene first, then a level scene built from the
// objects a test gives, with a camera, the item marker and a start mark that spawns the selected ball.
// One physics step per frame, so a contact is seen in the frame its step ran.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_2d.h"
#include "engine/platform/ads.h"
#include "game/core/data_controller.h"
#include "game/core/sound_manager.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/leaf_data.h"
#include "support/harness.h"

// Sits on a block and counts the collisions it hears (it hears them before the ball, the older side).
class PlayHitCounter : public engine::Behaviour {
 public:
  int enters = 0, exits = 0;
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
};

namespace playtest {

std::filesystem::path GameAssets();

class LevelTest : public ::testing::Test {
 public:
  LevelTest();

  // Writes the level "Level" with the standard objects plus `extraObjects` (JSON objects, comma
  // separated), the ball's start mark at `start`, loads the services and the level, and runs one frame.
  void LoadLevel(const std::string& extraObjects, engine::Vec2 start = {0, 0});
  void LoadServices();

  engine::Ref<BallCtrl5> Ball();
  engine::Ref<engine::GameObject> BallObject();
  // Frames until the counter on `block` has heard a collision (at most `limit`); false if none came.
  bool FramesUntilHit(const std::string& block, int limit = 200);
  int Plays(const std::string& clip);
  engine::Ads& ads() { return engine::Ads::Current(); }
  int Interstitials();
  // The first save file as written, or empty when none was written.
  std::string SavedFirstRecord();
  void Touch(std::vector<engine::Vec2> touches) { h.rt().input().touches = std::move(touches); }
  GameData& data() { return DataController::Instance()->gameData(); }

  pwhtest::Harness h;
};

}  // namespace playtest
