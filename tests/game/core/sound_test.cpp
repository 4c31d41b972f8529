// The sound service and the settings screen's two switches.

#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/game_object.h"
#include "engine/platform/random.h"
#include "engine/ui/slider.h"
#include "game/core/data_controller.h"
#include "game/core/save_json.h"
#include "game/core/sound_setting.h"

using namespace coretest;
using Kind = engine::AudioEvent::Kind;

namespace {

// Drives the sound service on headless audio and checks what it played, first by direct calls and
// then through the two settings sliders. The fixture saves a record with the chosen switches,
// loads a scene holding the service and keeps the live instance; the tests then look at the
// sources' state, the logged audio events and the save file. A switch of 0 means on and 1 means
// off, and the sliders use the same two positions. The event log runs through the whole test, so
// counts include what the start step played.
constexpr const char* kSoundService = R"({"name": "SoundManager", "components": [
    {"type": "SoundManager", "myAudio": "SoundManager/Effect", "BGMAudio": "SoundManager/BGM",
     "Button": "Sound/button", "BackButton": "Sound/back", "jumpSound": "Sound/jump", "MainBGM": "Sound/main",
     "StoreBGM": "Sound/store", "PlayBGM": ["Sound/level1", "Sound/level2", "Sound/level3"],
     "BossBGM": ["Sound/boss1", "Sound/boss2"]}],
  "children": [{"name": "BGM", "components": [{"type": "AudioSource"}]},
               {"name": "Effect", "components": [{"type": "AudioSource"}]}]})";

// A scene with the sound service, after a run that left the two switches as given.
class SoundTest : public ::testing::Test {
 protected:
  // The save file has to be in place before the scene loads, because the service's start step acts
  // on the switches. extraObjects is pasted into the objects array right after the service, so it
  // must be empty or begin with a comma.
  void Start(int bgmSound, int effectSound, const std::string& extraObjects = "") {
    for (const char* clip : {"button", "back", "jump", "main", "store", "level1", "level2", "level3", "boss1", "boss2"}) {
      h.WriteAsset(std::string("Resources/Sound/") + clip + ".ogg", "OggS placeholder");
    }
    GameData saved;
    saved.BGMSound = bgmSound;
    saved.EffectSound = effectSound;
    WriteFile(FirstSave(h), WriteSaveJson(saved));
    h.WriteScene("Menu", std::string(R"({"objects": [)") + kSoundService + extraObjects + "]}");
    StartEmpty(h);
    ASSERT_TRUE(h.Load("Menu"));
    h.Frames(1);
    sound = SoundManager::instance;
    ASSERT_TRUE(sound);
  }
  const engine::HeadlessAudio& audio() { return *engine::AudioSystem::Of(h.rt()).headless(); }
  // The source is given by its object path, such as SoundManager/BGM; each event that matches adds
  // 1.
  int Count(Kind kind, const std::string& source) {
    int n = 0;
    for (const auto& e : audio().events()) n += e.kind == kind && e.source == source;
    return n;
  }
  // The live record, not the file: a change made here counts at once but reaches the file only
  // when something saves.
  GameData& data() { return DataController::Instance()->gameData(); }

  pwhtest::Harness h;
  // Declared after the harness, so it is released before the harness is torn down.
  engine::Ref<SoundManager> sound;
};

}  // namespace

TEST_F(SoundTest, StartStepPlaysTheMainMusicLoopingAtEightTenths) {
  Start(0, 0);
  auto music = sound->BGMAudio;
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->path, "Sound/main");
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_EQ(Count(Kind::Play, "SoundManager/BGM"), 1);
}

TEST_F(SoundTest, EffectsPlayOnceEachAndOverlapOnlyWhileSwitchedOn) {
  Start(0, 0);
  sound->ButtonSound();
  sound->ButtonSound();
  sound->JumpSound();
  EXPECT_EQ(audio().PlayCount("Sound/button"), 2) << "two calls, two overlapping one-shots";
  EXPECT_EQ(audio().PlayCount("Sound/jump"), 1);
  // Counted by source instead of by clip: two button sounds and one jump.
  EXPECT_EQ(Count(Kind::OneShot, "SoundManager/Effect"), 3);

  // Changed long after the start step, which shows that the switch is read at each call.
  data().EffectSound = 1;
  sound->ButtonSound();
  sound->BackButtonSound();
  EXPECT_EQ(audio().PlayCount("Sound/button"), 2);
  EXPECT_EQ(audio().PlayCount("Sound/back"), 0);
  data().EffectSound = 0;
  sound->BackButtonSound();
  EXPECT_EQ(audio().PlayCount("Sound/back"), 1);
}

TEST_F(SoundTest, WithTheMusicOffNoMusicMethodTouchesTheMusicSource) {
  Start(1, 0);
  auto music = sound->BGMAudio;
  EXPECT_FALSE(music->isPlaying()) << "the start step leaves the music silent";
  EXPECT_EQ(music->clip()->path, "Sound/main") << "switching on only sets the clip";
  EXPECT_TRUE(sound->myAudio->loop()) << "music off, effects on: the effects source is set to loop";
  EXPECT_FLOAT_EQ(sound->myAudio->volume(), 0.8f);
  auto& random = engine::Random::Of(h.rt());
  // A copy of the generator as it stands now. If a call below drew a number, the two would fall
  // out of step and the closing comparison would catch it.
  engine::Random before = random;
  sound->Main();
  sound->Store();
  sound->PlayGame();
  sound->PlayBoss();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->clip()->path, "Sound/main");
  EXPECT_EQ(Count(Kind::Play, "SoundManager/BGM"), 0);
  EXPECT_EQ(random.Range(0, 1000000), before.Range(0, 1000000)) << "no music drawn, so no draw taken";
}

TEST_F(SoundTest, BothSwitchesOffLeaveBothSourcesAlone) {
  Start(1, 1);
  EXPECT_FALSE(sound->BGMAudio->isPlaying());
  EXPECT_FALSE(sound->myAudio->loop());
  EXPECT_FLOAT_EQ(sound->myAudio->volume(), 1.0f);
}

TEST_F(SoundTest, LevelAndBossMusicAreDrawnWithTheSeededRandom) {
  Start(0, 0);
  // A second generator with the same seed predicts each pick. This works only while nothing else
  // draws from the runtime's generator and the level and boss draws alternate in the same order.
  engine::Random same(h.config.seed);
  const std::vector<std::string> level = {"Sound/level1", "Sound/level2", "Sound/level3"};
  const std::vector<std::string> boss = {"Sound/boss1", "Sound/boss2"};
  for (int i = 0; i < 12; ++i) {
    sound->PlayGame();
    // Range leaves out its upper bound, so 0 and 3 give an index of 0, 1 or 2 into the three level
    // clips.
    EXPECT_EQ(sound->BGMAudio->clip()->path, level[same.Range(0, 3)]) << i;
    sound->PlayBoss();
    EXPECT_EQ(sound->BGMAudio->clip()->path, boss[same.Range(0, 2)]) << i;
  }
  EXPECT_TRUE(sound->BGMAudio->loop());
  EXPECT_FLOAT_EQ(sound->BGMAudio->volume(), 0.8f);
  sound->Store();
  EXPECT_EQ(sound->BGMAudio->clip()->path, "Sound/store");
}

TEST_F(SoundTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsPlaying) {
  Start(0, 0);
  std::string scene = std::string(R"({"objects": [)") + kSoundService + "]}";
  h.WriteScene("Store", scene);
  h.rt().LoadScene("Store");
  // Gives the scene time to load and the copy time to remove itself before the objects are
  // counted.
  h.Frames(3);
  EXPECT_EQ(SoundManager::instance.get(), sound.get());
  EXPECT_FALSE(sound->gameObject()->IsGone());
  int services = 0;
  // The first service outlives its own scene, so a copy that stayed would make this 2.
  for (const auto& o : h.rt().AllObjects()) services += o->GetComponent<SoundManager>() ? 1 : 0;
  EXPECT_EQ(services, 1);
  EXPECT_TRUE(sound->BGMAudio->isPlaying());
  EXPECT_EQ(Count(Kind::Play, "SoundManager/BGM"), 1) << "no restart";
  EXPECT_EQ(Count(Kind::Stop, "SoundManager/BGM"), 0);
}

namespace {

// Begins with a comma because it is appended after the sound service. Both sliders start at 0.5,
// which is neither switch position, so a slider that was placed can be told from one left alone.
constexpr const char* kSettingScreen = R"(,
  {"name": "Setting", "components": [{"type": "SoundSetting", "BackGroundMusic": "Canvas/Music",
                                      "EffectSound": "Canvas/Effects"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Music", "components": [{"type": "Slider", "value": 0.5, "minValue": 0, "maxValue": 1,
      "onValueChanged": [{"target": "Setting", "component": "SoundSetting", "method": "BGM"}]}]},
    {"name": "Effects", "components": [{"type": "Slider", "value": 0.5, "minValue": 0, "maxValue": 1,
      "onValueChanged": [{"target": "Setting", "component": "SoundSetting", "method": "Effect"}]}]}]})";

}  // namespace

// A switch of 0 or 1 places its slider; other values, here 2 and -1, leave it at the scene's 0.5.
TEST_F(SoundTest, SettingSlidersStartFromTheSwitches) {
  struct Case {
    int bgm, effect;
    float musicSlider, effectSlider;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {2, -1, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bgm) + "/" + std::to_string(c.effect));
    // Each case needs its own save file and start, so it runs in a harness of its own and not in
    // the fixture's.
    pwhtest::Harness fresh;
    GameData saved;
    saved.BGMSound = c.bgm;
    saved.EffectSound = c.effect;
    WriteFile(FirstSave(fresh), WriteSaveJson(saved));
    fresh.WriteScene("Setting", std::string(R"({"objects": [)") + kSoundService + kSettingScreen + "]}");
    StartEmpty(fresh);
    ASSERT_TRUE(fresh.Load("Setting"));
    fresh.Frames(1);
    auto setting = fresh.Get<SoundSetting>("Setting");
    EXPECT_FLOAT_EQ(setting->BackGroundMusic->value(), c.musicSlider);
    EXPECT_FLOAT_EQ(setting->EffectSound->value(), c.effectSlider);
    // Placing the sliders must not write back through their change handlers: 2 and -1 have to
    // survive in the record.
    EXPECT_EQ(DataController::Instance()->gameData().BGMSound, c.bgm);
    EXPECT_EQ(DataController::Instance()->gameData().EffectSound, c.effect);
  }
}

TEST_F(SoundTest, MusicSliderStopsAndResumesTheLastClipAndSaves) {
  Start(0, 0, kSettingScreen);
  auto setting = h.Get<SoundSetting>("Setting");
  auto music = sound->BGMAudio;
  // Moves the source off the main clip, so that resuming below can be seen to keep the last clip.
  sound->Store();
  ASSERT_TRUE(music->isPlaying());

  data().Leaf = 5;  // rides along with the saves, so the file shows when one happened
  setting->BackGroundMusic->SetValue(1);
  EXPECT_EQ(data().BGMSound, 1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(IntIn(FirstSave(h), "BGMSound"), 1);
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 5);

  data().Leaf = 6;
  setting->BackGroundMusic->SetValue(0.5f);
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 5) << "a value between the positions does nothing, saves nothing";
  EXPECT_EQ(data().BGMSound, 1);

  int playsBefore = Count(Kind::Play, "SoundManager/BGM");
  // Muted first, so the 0.8 checked below can only come from switching the music on.
  music->SetVolume(0);
  setting->BackGroundMusic->SetValue(0);
  EXPECT_EQ(data().BGMSound, 0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->path, "Sound/store") << "the clip the source last had, from its start";
  EXPECT_EQ(Count(Kind::Play, "SoundManager/BGM"), playsBefore + 1);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(IntIn(FirstSave(h), "BGMSound"), 0);
  // The 6 set before the ignored slider move reaches the file only with this save.
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 6);
}

TEST_F(SoundTest, EffectsSliderSetsTheSwitchAndRaisesTheMusicVolume) {
  Start(0, 0, kSettingScreen);
  auto setting = h.Get<SoundSetting>("Setting");
  auto music = sound->BGMAudio;
  setting->EffectSound->SetValue(1);
  EXPECT_EQ(data().EffectSound, 1);
  EXPECT_EQ(IntIn(FirstSave(h), "EffectSound"), 1);

  music->SetVolume(0);  // muted, as a pause does
  // Stopped as well, so a restart caused by the effects switch would show.
  music->Stop();
  setting->EffectSound->SetValue(0);
  EXPECT_EQ(data().EffectSound, 0);
  EXPECT_EQ(IntIn(FirstSave(h), "EffectSound"), 0);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f) << "the effects switch raises the music volume too";
  EXPECT_TRUE(music->loop());
  EXPECT_FALSE(music->isPlaying()) << "neither started nor stopped";
}
