/*
 * Builds the scenes and sound files the play tests run on, and reads back what a run left behind.
 * The constructor fills the temporary asset folder and writes the "Services" scene. LoadLevel then
 * writes the "Level" scene around a test's own objects, loads the services, and only after that
 * the level, so sound and ads are there when the level starts. The remaining helpers look at the
 * running scene, the headless audio's play counts, the ads history and the save file, without
 * changing any of them except by running frames.
 */
#include "level_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/scene/registry.h"
#include "game/core/ads_manager.h"

PWH_REGISTER(PlayHitCounter) {}

namespace playtest {

// Climbs two directories from the fixtures path, so x/tests/fixtures would give x/assets.
std::filesystem::path GameAssets() { return std::filesystem::path(PWH_TEST_FIXTURES).parent_path().parent_path() / "assets"; }

LevelTest::LevelTest() {
  AdsManager::isAdsLoaded = false;  // once per run in the game; once per runtime here
  h.config.frameRate = 50;
  h.config.assetDirs = {GameAssets(), h.assetsDir()};
  for (const char* clip : {"die", "jump", "double", "straight", "broken", "leaf", "button", "back", "clear", "tune"}) {
    h.WriteAsset(std::string("Resources/Sound/") + clip + ".wav", pwhtest::SilentWav(0.25));
  }
  // The catalogues belong to the data controller; stand-ins keep its start quiet.
  h.WriteAsset("Resources/MetaData/LeafItem.json", R"({"LeafItemList": []})");
  h.WriteAsset("Resources/MetaData/CharacterSelect.json", R"({"CharacterSelectList": []})");
  h.WriteScene("Services", R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "SoundManager", "myAudio": "SoundManager/Effects",
       "BGMAudio": "SoundManager/Music", "die": "Sound/die", "jumpSound": "Sound/jump",
       "Doubleflatform": "Sound/double", "Straightsound": "Sound/straight", "borkenBlock": "Sound/broken",
       "leaf": "Sound/leaf", "Button": "Sound/button", "BackButton": "Sound/back", "ClearSound": "Sound/clear",
       "PlayBGM": ["Sound/tune"]}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                  {"name": "Music", "components": [{"type": "AudioSource"}]}]},
    {"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})");
}

// ASSERT_TRUE leaves only this helper when it fails; the calling test still goes on.
void LevelTest::LoadServices() {
  ASSERT_TRUE(h.Load("Services"));
  h.Frames(1);
}

void LevelTest::LoadLevel(const std::string& extraObjects, engine::Vec2 start) {
  std::ostringstream s;
  s << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
       {"type": "Camera", "orthographicSize": 5}]},
    {"name": "LeafData", "components": [{"type": "SpriteRenderer"},
       {"type": "LeafData", "sprites": ["Sprite/Level/item_none", "Sprite/Level/item_held"]}]},
    {"name": "StartPoint", "position": [)"
    << start.x << ", " << start.y << R"(], "components": [{"type": "BallSkinUpdate", "StartPosition": "StartPoint"}]})";
  // The comma is added here, so a test's fragment must not begin or end with one.
  if (!extraObjects.empty()) s << ",\n" << extraObjects;
  s << "]}";
  h.WriteScene("Level", s.str());
  LoadServices();
  ASSERT_TRUE(h.Load("Level"));
  h.Frames(1);
}

engine::Ref<engine::GameObject> LevelTest::BallObject() { return h.rt().FindWithTag("Player"); }

engine::Ref<BallCtrl5> LevelTest::Ball() {
  auto ball = BallObject();
  return ball ? ball->GetComponent<BallCtrl5>() : engine::Ref<BallCtrl5>();
}

// The block must exist and carry a PlayHitCounter, as neither is checked. The count is never reset
// here, so a block hit earlier gives true after one frame. The default limit of 200 frames is 4 s.
bool LevelTest::FramesUntilHit(const std::string& block, int limit) {
  auto counter = h.Find(block)->GetComponent<PlayHitCounter>();
  for (int i = 0; i < limit; ++i) {
    h.Frames(1);
    if (counter->enters > 0) return true;
  }
  return false;
}

int LevelTest::Plays(const std::string& clip) {
  return engine::AudioSystem::Of(h.rt()).headless()->PlayCount("Sound/" + clip);
}

int LevelTest::Interstitials() {
  int shown = 0;
  // The history covers the whole run, so callers that want one step's ads subtract an earlier
  // reading.
  for (const auto& r : ads().history()) shown += r.kind == "interstitial" && r.action == "show";
  return shown;
}

std::string LevelTest::SavedFirstRecord() {
  std::ifstream in(h.dataDir() / "Purlwickhopper.json");
  std::stringstream text;
  // When the file cannot be opened nothing is copied, and the result is the empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace playtest
