/*
 * Prepares and runs a boss battle for tests. The constructor only sets the configuration and
 * writes files; LoadBoss builds the standard scene text and passes it to LoadScene, which loads
 * the services first and the battle second. Tests then act through small accessors that look
 * objects up afresh by name, and read results from the save records, the play counts and the ad
 * history. All of it shares the one harness, so a setting must be changed before the load that
 * depends on it.
 */
#pragma once
// A boss level under test: one physics step per frame (50 fps), the game's own sprites, a sound service
// with every boss clip, and a scene of the standard boss objects (ball, director, pause, gauge, hit
// marker, clear effect, countdown texts, a boss on layer 24) plus whatever a test adds. The ball's
// BallCtrl5 is switched off, so it neither falls nor steers; its record and body are real.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/ads.h"
#include "game/boss/boss.h"
#include "game/boss/boss_pause.h"
#include "game/boss/managing.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/play/ball_ctrl5.h"
#include "support/harness.h"

namespace bosstest {

// Goes two levels up from the fixtures directory and down into "assets": <root>/tests/fixtures
// gives <root>/assets. The macro must not end in a slash, since the first parent_path() would then
// remove only the slash.
inline std::filesystem::path GameAssets() {
  return std::filesystem::path(PWH_TEST_FIXTURES).parent_path().parent_path() / "assets";
}

class BossTest : public ::testing::Test {
 protected:
  // Each name becomes a WAV file, and all but "BossBGM1" and "die" also become a field of the
  // SoundManager component, so a name added here must match a field there.
  static constexpr const char* kClips[] = {"BossClearSound", "BossHeat", "PlayerHeat", "Button", "BackButton",
                                           "Boss1Attack",    "Boss2Attack", "Boss2Attack1", "Boss3Attack",
                                           "Boss4Attack",    "Boss5Attack", "BossBGM1", "die"};

  BossTest() {
    // A static flag outlives a single test, so it is reset here to keep one test from affecting
    // the next.
    AdsManager::isAdsLoaded = false;
    h.config.frameRate = 50;
    h.config.fixedDelta = 0.02;
    h.config.assetDirs = {GameAssets(), h.assetsDir()};
    // The text stops inside the component's object, with no closing brace, so that the loop can
    // append further fields.
    std::string sound = R"({"name": "SoundManager", "components": [{"type": "SoundManager",
       "myAudio": "SoundManager/Effects", "BGMAudio": "SoundManager/Music", "BossBGM": ["Sound/BossBGM1"],
       "die": "Sound/die")";
    for (const char* clip : kClips) {
      h.WriteAsset(std::string("Resources/Sound/") + clip + ".wav", pwhtest::SilentWav(0.25));
      // The two excluded clips are already in the text above, one in the BossBGM list and one as
      // "die". The others add, for example, , "Button": "Sound/Button".
      if (std::string(clip) != "BossBGM1" && std::string(clip) != "die") sound += std::string(", \"") + clip + "\": \"Sound/" + clip + "\"";
    }
    // Closes the component and adds the two child objects that the myAudio and BGMAudio paths
    // name.
    sound += R"(}], "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                                  {"name": "Music", "components": [{"type": "AudioSource"}]}]})";
    h.WriteAsset("Resources/MetaData/LeafItem.json", R"({"LeafItemList": []})");
    h.WriteAsset("Resources/MetaData/CharacterSelect.json", R"({"CharacterSelectList": []})");
    h.WriteScene("Services", "{\"objects\": [" + sound + R"(, {"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})");
  }

  // The standard objects for a boss of `bossClass` with `hp` hit points and its director, then `extra`.
  static std::string Standard(const std::string& bossClass, const std::string& director, int hp) {
    // Gives a comma-separated list body without brackets, so more objects can follow. The class
    // names go in as they are, unescaped. Every boss class gets the same four sprites, in the
    // order idle, idle, hit, attack, which the tests rely on when they compare looks. The panels
    // and notices start inactive, so one that is shown later was shown by the battle.
    return R"(
    {"name": "Ball", "tag": "Player", "position": [0, 0], "components": [
       {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "fixedRotation": true},
       {"type": "CircleCollider2D", "radius": 0.25}, {"type": "SpriteRenderer"},
       {"type": "BallCtrl5", "enabled": false, "bounce": 5}]},
    {"name": "GameDirector", "components": [{"type": ")" + director + R"(", "Hp1": "Canvas/Hp1", "Hp2": "Canvas/Hp2",
       "Hp3": "Canvas/Hp3"}]},
    {"name": "PauseManager", "components": [{"type": "BossPause", "Panel": "Canvas/PausePanel"}]},
    {"name": "Heat", "components": [{"type": "SpriteRenderer"},
       {"type": "HeatManager", "sprites": ["Sprite/Level/heat_rest", "Sprite/Level/heat_hit"]}]},
    {"name": "ClearParticle", "components": [{"type": "ParticleSystem", "duration": 1},
       {"type": "ClearParticle", "particle": "ClearParticle"}]},
    {"name": "Boss", "tag": "Boss", "layer": 24, "position": [10, 0], "components": [
       {"type": "BoxCollider2D", "size": [2, 8], "isTrigger": true}, {"type": "SpriteRenderer"},
       {"type": ")" + bossClass + R"(", "Bosshp": )" + std::to_string(hp) + R"(, "Panel1": "Canvas/ClearPanel",
        "HeartPlus": "Canvas/HeartPlus", "GoldLeafPlus": "Canvas/GoldLeafPlus", "LeafPlus": "Canvas/LeafPlus",
        "AlreadyLeafPlus": "Canvas/AlreadyLeafPlus",
        "sprites": ["Sprite/Boss/boss1_idle0", "Sprite/Boss/boss1_idle1", "Sprite/Boss/boss1_hit",
                    "Sprite/Boss/boss1_attack"]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
       {"name": "Hp1", "components": [{"type": "Image"}]}, {"name": "Hp2", "components": [{"type": "Image"}]},
       {"name": "Hp3", "components": [{"type": "Image"}]},
       {"name": "BossHP", "components": [{"type": "Image"}]},
       {"name": "BossAttackGage", "components": [{"type": "Text"}]},
       {"name": "BossPowerAttackTime", "components": [{"type": "Text"}]},
       {"name": "BossAttackTime1", "components": [{"type": "Text"}]},
       {"name": "BossAttackTime2", "components": [{"type": "Text"}]},
       {"name": "PausePanel", "active": false}, {"name": "ClearPanel", "active": false},
       {"name": "HeartPlus", "active": false}, {"name": "GoldLeafPlus", "active": false},
       {"name": "LeafPlus", "active": false}, {"name": "AlreadyLeafPlus", "active": false}]})";
  }

  // A spawn point of `set` at (x, y) with the game's own missile template of that set.
  static std::string SpawnPoint(const std::string& set, float x, float y) {
    // The object is named after its component class. Set "2_1" at (-5, 1) gives
    // MissailePosition2_1 at [-5.000000, 1.000000], as std::to_string writes six decimals.
    return R"({"name": "MissailePosition)" + set + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [{"type": "MissailePosition)" + set +
           R"(", "Missaile": "Prefabs/Boss/Missaile)" + set + R"("}]})";
  }

  void LoadServices() {
    // A failed ASSERT leaves only this function; the caller carries on with the failure recorded.
    // ASSERT also needs a void return type, which the loading methods therefore keep.
    ASSERT_TRUE(h.Load("Services"));
    h.Frames(1);
  }

  // Writes and loads "Boss" from these objects (JSON list body), after the services; one frame runs.
  void LoadScene(const std::string& objects) {
    h.WriteScene("Boss", "{\"objects\": [" + objects + "]}");
    LoadServices();
    ASSERT_TRUE(h.Load("Boss"));
    h.Frames(1);
  }

  void LoadBoss(const std::string& bossClass, const std::string& director, int hp, const std::string& extra = "") {
    // The comma is added only when something follows, because JSON allows none at the end of a
    // list.
    LoadScene(Standard(bossClass, director, hp) + (extra.empty() ? "" : ",\n" + extra));
  }

  engine::Ref<engine::GameObject> Ball() { return h.Find("Ball"); }
  engine::Ref<BallCtrl5> Record() { return h.Get<BallCtrl5>("Ball"); }
  // Asks for the base type, so it finds whichever boss class the scene named; Director() does the
  // same for the directors.
  engine::Ref<Boss> TheBoss() { return h.Get<Boss>("Boss"); }
  engine::Ref<Managing> Director() { return h.Get<Managing>("GameDirector"); }
  engine::Ref<BossPause> Pause() { return h.Get<BossPause>("PauseManager"); }
  bool Shown(const std::string& path) {
    // Walks every object and compares full paths. False means either hidden or absent, and
    // activeSelf() leaves the parents out of account.
    for (const auto& o : h.rt().AllObjects()) {
      if (o->Path() == path) return o->activeSelf();
    }
    return false;
  }
  int Plays(const std::string& clip) {
    return engine::AudioSystem::Of(h.rt()).headless()->PlayCount("Sound/" + clip);
  }
  int Interstitials() {
    int shown = 0;
    // Adds 1 only for a "show" entry; other actions on an interstitial, such as loading, add
    // nothing.
    for (const auto& r : engine::Ads::Current().history()) shown += r.kind == "interstitial" && r.action == "show";
    return shown;
  }
  GameData& data() { return DataController::Instance()->gameData(); }
  GameData2& data2() { return DataController::Instance()->gameData2(); }
  // The path must name an existing object. A missing renderer or sprite gives an empty string.
  std::string Look(const std::string& path) {
    auto display = h.Find(path)->GetComponent<engine::SpriteRenderer>();
    return display && display->sprite ? display->sprite->path : "";
  }

  // A bare object on `layer` with a trigger collider, to hand to the boss's contact call.
  engine::Ref<engine::Collider2D> Missile(int layer) {
    auto o = h.rt().CreateObject("Missile");
    // The layer decides which spawn point, if any, the boss credits the hit to.
    o->SetLayer(layer);
    return o->AddComponent("CircleCollider2D").As<engine::Collider2D>();
  }

  // Built before the constructor's body runs, which uses it. The framework makes a new fixture for
  // each test, so each test has its own harness.
  pwhtest::Harness h;
};

}  // namespace bosstest
