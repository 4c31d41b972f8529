// The shop tour played from the start scene with the game's own assets, as the runner plays it: a
// purchase (and a second confirm that charges nothing), a preview, the way back, a selection, and the
// first level started with the chosen character.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runner/runner.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

using engine::Json;

namespace {

const Json& ObjectAt(const Json& dump, const std::string& path) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] == path) return o;
  }
  static const Json none;
  return none;
}

const Json& ComponentOf(const Json& object, const std::string& type) {
  for (const auto& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  static const Json none;
  return none;
}

std::string SpriteAt(const Json& dump, const std::string& path) {
  const Json& image = ComponentOf(ObjectAt(dump, path), "Image");
  return image.is_null() || image["sprite"].is_null() ? "" : image["sprite"].get<std::string>();
}

}  // namespace

TEST(ShopTour, BuyPreviewSelectAndPlay) {
  pwhtest::Harness h;
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  const auto scripts = engine::DefaultAssetsDir().parent_path() / "tools" / "scripts";
  std::filesystem::copy_file(scripts / "shop-tour.save.json", h.dataDir() / "Purlwickhopper.json");
  Json script = Json::parse(std::ifstream(scripts / "shop-tour.json"));
  ASSERT_EQ(engine::CheckScript(script), "");
  ASSERT_TRUE(h.Load("Start"));
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  ASSERT_EQ(dumps.size(), 7u);

  // The purchase: 40 leaves paid once, the panel drawn as bought, the gold-leaf confirm refused.
  EXPECT_EQ(dumps[0]["scene"], "Store");
  EXPECT_EQ(SpriteAt(dumps[0], "Canvas/Scroll/store/OneSkin/LeafBuy"), "Sprite/BuySuccess");
  EXPECT_TRUE(ObjectAt(dumps[1], "Canvas/AlreadyBuy")["active"].get<bool>());
  const Json& records = ComponentOf(ObjectAt(dumps[2], "DataController"), "DataController");
  EXPECT_EQ(records["gameData"]["Leaf"], 60);
  EXPECT_EQ(records["gameData"]["GoldLeaf"], 10);
  EXPECT_EQ(records["gameData"]["oneChar"], 1);

  // The preview: character 2's ball, bouncing on the field.
  EXPECT_EQ(dumps[3]["scene"], "Chartest");
  const Json& early = ObjectAt(dumps[3], "StartPosition/Test2");
  const Json& later = ObjectAt(dumps[4], "StartPosition/Test2");
  ASSERT_FALSE(early.is_null());
  ASSERT_FALSE(later.is_null());
  EXPECT_LT(later["position"][1].get<double>(), 1.0) << "fell from the start mark";
  EXPECT_GT(later["position"][1].get<double>(), -3.0) << "and bounces above the ground";
  EXPECT_NE(early["position"][1], later["position"][1]);

  // Back to the shop, on to the selection: character 1 picked.
  EXPECT_EQ(dumps[5]["scene"], "CharSelect");
  EXPECT_EQ(SpriteAt(dumps[5], "Canvas/Scroll/Characters/OneSkin/State"), "Sprite/Picked");

  // The first level makes the chosen character's ball.
  EXPECT_EQ(dumps[6]["scene"], "StartMap1_1");
  EXPECT_FALSE(ObjectAt(dumps[6], "StartPoint/ball2").is_null());
  EXPECT_TRUE(ObjectAt(dumps[6], "StartPoint/ball1").is_null());

  // Saved on quit: the purchase, and the selection made in memory only.
  Json saved = Json::parse(std::ifstream(h.dataDir() / "Purlwickhopper.json"));
  EXPECT_EQ(saved["Leaf"], 60);
  EXPECT_EQ(saved["GoldLeaf"], 10);
  EXPECT_EQ(saved["oneChar"], 1);
  EXPECT_EQ(saved["SelectoneChar"], 1);
  EXPECT_EQ(saved["SelectFreeChar"], 0);
}
