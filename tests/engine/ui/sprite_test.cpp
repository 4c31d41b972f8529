/*
 * Checks how sprites are found, shared and refused, when a renderer counts as visible, and how
 * particle systems start, stop and run out. Image files are made up in memory with just enough of
 * a PNG to carry a size. Assets are written before the runtime or a scene is asked for, and the
 * harness log then shows how many problems were reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "support/harness.h"

namespace {

// The first 24 bytes of a PNG are all our loader reads: signature, then the header chunk's size.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length is given because the text starts with zero bytes, which would otherwise end it at
  // once. 0x0d is the size of the header data: 13 bytes, made of two 4-byte sizes and the 5 bytes
  // added below.
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height}) {
    // PNG stores numbers with the highest byte first, so 48 becomes 00 00 00 30 in hex.
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  }
  png += std::string("\x08\x06\0\0\0", 5);
  return png;
}

// A marker with two looks, as the item and hit markers are set up in levels.
class LookProbe : public engine::Behaviour {
 public:
  // A sprite that cannot be loaded stays in the list as null, so the positions of the others do
  // not shift.
  std::vector<engine::SpriteRef> sprites;
};

}  // namespace

PWH_REGISTER(LookProbe) { c.Field("sprites", &LookProbe::sprites); }

TEST(Sprite, FoundByPathAsPngOrDescriptorAndCached) {
  pwhtest::Harness h;
  h.WriteAsset("Resources/Sprite/Leaf.png", PngHeader(48, 96));
  // The image name is relative to the descriptor's own folder, and the size comes from that image.
  h.WriteAsset("Resources/Sprite/Ball.json", R"({"image": "ball_sheet.png", "pivot": [0.5, 0]})");
  h.WriteAsset("Resources/Sprite/ball_sheet.png", PngHeader(128, 128));
  h.rt();

  auto leaf = engine::Sprite::Load("Sprite/Leaf");
  ASSERT_TRUE(leaf);
  EXPECT_EQ(leaf->width, 48);
  EXPECT_EQ(leaf->height, 96);
  EXPECT_EQ(engine::Sprite::Load("Sprite/Leaf"), leaf);  // one shared sprite per path

  auto ball = engine::Sprite::Load("Sprite/Ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->width, 128);
  EXPECT_EQ(ball->pivot, (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(Sprite, MissingOrBadSpriteLogsOneLineAndIsNull) {
  pwhtest::Harness h;
  h.WriteAsset("Resources/Sprite/Broken.json", "{not json");
  h.WriteAsset("Resources/Sprite/Fake.png", "GIF89a, not a png at all");
  h.rt();
  // In order: no file, a descriptor that does not parse, a .png without the PNG signature, and a
  // path that leaves the asset folder.
  for (std::string path : {"Sprite/Missing", "Sprite/Broken", "Sprite/Fake", "../outside"}) {
    h.log.Clear();
    EXPECT_EQ(engine::Sprite::Load(path), nullptr) << path;
    EXPECT_EQ(h.log.Errors(), 1) << path << "\n" << h.log.All();
  }
}

TEST(Sprite, SceneListKeepsItsPlacesAroundAMissingSprite) {
  pwhtest::Harness h;
  h.WriteAsset("Resources/Sprite/Rest.png", PngHeader(8, 8));
  h.WriteAsset("Resources/Sprite/Hit.png", PngHeader(8, 8));
  h.WriteScene("Level", R"({"objects": [{"name": "Heat", "components": [
    {"type": "SpriteRenderer", "sprite": "Sprite/Rest", "sortingOrder": 3},
    {"type": "LookProbe", "sprites": ["Sprite/Rest", "Sprite/Gone", "Sprite/Hit"]}]}]})");
  ASSERT_TRUE(h.Load("Level"));
  auto probe = h.Get<LookProbe>("Heat");
  ASSERT_EQ(probe->sprites.size(), 3u);
  EXPECT_EQ(probe->sprites[0]->path, "Sprite/Rest");
  EXPECT_EQ(probe->sprites[1], nullptr);
  EXPECT_EQ(probe->sprites[2]->path, "Sprite/Hit");
  // Rest is used twice and loads both times, so the single error belongs to Gone.
  EXPECT_EQ(h.log.Errors(), 1) << h.log.All();
  EXPECT_EQ(h.log.Count("Sprite/Gone"), 1);
  EXPECT_TRUE(h.log.Contains("Heat"));  // the line says where

  // Sprite swap and hiding, as the markers do.
  auto renderer = h.Get<engine::SpriteRenderer>("Heat");
  EXPECT_TRUE(renderer->visible());
  renderer->sprite = probe->sprites[2];
  EXPECT_EQ(renderer->sprite->path, "Sprite/Hit");
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->visible());
  renderer->SetEnabled(true);
  // The renderer is enabled again first, so the null sprite alone must make it invisible.
  renderer->sprite = nullptr;
  EXPECT_FALSE(renderer->visible());
}

TEST(ParticleSystem, PlaysStopsAndRunsOut) {
  pwhtest::Harness h;
  h.WriteScene("Level", R"({"objects": [
    {"name": "Clear", "active": false, "components": [{"type": "ParticleSystem", "duration": 0.5}]},
    {"name": "Sparkle", "components": [{"type": "ParticleSystem", "playOnAwake": true, "loop": true}]}]})");
  ASSERT_TRUE(h.Load("Level"));
  engine::Ref<engine::ParticleSystem> clear;
  // AllObjects includes inactive objects, so the hidden Clear is picked out by name.
  for (const auto& o : h.rt().AllObjects()) {
    if (o->name() == "Clear") clear = o->GetComponent<engine::ParticleSystem>();
  }
  auto sparkle = h.Get<engine::ParticleSystem>("Sparkle");
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_FALSE(clear->isPlaying());

  clear->Play();  // on a hidden object: allowed and recorded
  EXPECT_TRUE(clear->isPlaying());
  // The duration is 0.5 seconds: still playing after 0.3, over after 0.6. Time runs on even though
  // the object is inactive.
  h.Seconds(0.3);
  EXPECT_TRUE(clear->isPlaying());
  h.Seconds(0.3);
  EXPECT_FALSE(clear->isPlaying());
  clear->Play();
  // The count covers both calls to Play, including the one that has already run out.
  EXPECT_EQ(clear->playCount(), 2);

  // A looping system does not run out, so only Stop ends it.
  h.Seconds(2);
  EXPECT_TRUE(sparkle->isPlaying());
  sparkle->Stop();
  EXPECT_FALSE(sparkle->isPlaying());
}
