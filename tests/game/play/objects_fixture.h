#pragma once
// Level scenes for the level objects' tests: one physics step per frame (50 fps, 0.02 s), a ball with
// a real body and collider (its BallCtrl5 switched off, so it does not steer or fall on its own while
// its contact reactions still run), two looks "Sprite/A" and
// "Sprite/B", and helpers to write templates and read the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"
#include "support/harness.h"

namespace objtest {

// The ball: tag "Player", a dynamic body without gravity (tests move it), a circle of radius 0.25.
inline std::string BallJson(float x, float y, float gravityScale = 0) {
  return R"({"name": "Ball", "tag": "Player", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "components": [{"type": "Rigidbody2D", "mass": 1, "gravityScale": )" +
         std::to_string(gravityScale) +
         R"(, "fixedRotation": true}, {"type": "CircleCollider2D", "radius": 0.25}, {"type": "SpriteRenderer"},
          {"type": "BallCtrl5", "enabled": false, "bounce": 5, "sprites": ["Sprite/A", "Sprite/B"]}]})";
}

// One physics step per frame and the two looks.
inline void Configure(pwhtest::Harness& h) {
  h.config.frameRate = 50;
  h.config.fixedDelta = 0.02;
  h.WriteAsset("Resources/Sprite/A.json", R"({"width": 64, "height": 64})");
  h.WriteAsset("Resources/Sprite/B.json", R"({"width": 64, "height": 64})");
}

// Writes and loads a scene of these objects (a JSON list body without the brackets).
inline bool LoadLevel(pwhtest::Harness& h, const std::string& objects) {
  h.WriteScene("Level", "{\"objects\": [" + objects + "]}");
  return h.Load("Level");
}

// The path of the sprite an object shows ("" for none).
inline std::string LookOf(const engine::Ref<engine::GameObject>& o) {
  auto display = o->GetComponent<engine::SpriteRenderer>();
  return display && display->sprite ? display->sprite->path : "";
}

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() { Configure(h); }

  void LoadLevel(const std::string& objects) { ASSERT_TRUE(objtest::LoadLevel(h, objects)); }

  engine::Ref<engine::GameObject> ball() { return h.Find("Ball"); }
  engine::Ref<BallCtrl5> record() { return h.Get<BallCtrl5>("Ball"); }
  engine::Ref<engine::Rigidbody2D> body() { return ball()->GetComponent<engine::Rigidbody2D>(); }
  void MoveBall(float x, float y) { ball()->transform().SetPosition({x, y, 0}); }
  void Touch(bool down) {
    h.rt().input().touches.clear();
    if (down) h.rt().input().touches.push_back({100, 100});
  }
  static std::string LookOf(const engine::Ref<engine::GameObject>& o) { return objtest::LookOf(o); }
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& o : h.rt().AllObjects()) n += o->name() == name;
    return n;
  }

  pwhtest::Harness h;
};

}  // namespace objtest
