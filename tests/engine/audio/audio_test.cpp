/*
 * Checks how audio sources and clips behave by reading the events the headless backend records
 * instead of making sound. Each test writes the same small scene, loads it, and reaches the
 * sources and clips through the probe component, whose fields the scene fills. It then plays,
 * stops or hides a source and compares the recorded events with the source's own state. Game time
 * moves only when a test runs frames or seconds, so clip ends and event times are predictable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/scene/registry.h"
#include "support/harness.h"

namespace {

using Kind = engine::AudioEvent::Kind;

// The sound service's shape: clips by field, a list of level music, and two sources.
class SoundProbe : public engine::Behaviour {
 public:
  // The scene gives the sources as object paths, such as SoundManager/BGM, and the clips as
  // resource names without an extension.
  engine::Ref<engine::AudioSource> BGMAudio;
  engine::Ref<engine::AudioSource> myAudio;
  engine::AudioClipRef jumpSound;
  std::vector<engine::AudioClipRef> PlayBGM;
};

// Must run before the scene is loaded. The jump clip is a real WAV of 0.25 seconds, which gives
// the tests a known length, and the effects source is left without a clip on purpose.
void WriteSoundScene(pwhtest::Harness& h) {
  h.WriteAsset("Resources/Sound/jump.wav", pwhtest::SilentWav(0.25));
  h.WriteAsset("Resources/Sound/theme.ogg", "OggS placeholder: headless never decodes it");
  h.WriteScene("Main", R"({"objects": [{"name": "SoundManager", "components": [
      {"type": "SoundProbe", "BGMAudio": "SoundManager/BGM", "myAudio": "SoundManager/Effect",
       "jumpSound": "Sound/jump", "PlayBGM": ["Sound/theme", "Sound/jump"]}],
    "children": [
      {"name": "BGM", "components": [{"type": "AudioSource", "clip": "Sound/theme", "loop": true, "volume": 0.8}]},
      {"name": "Effect", "components": [{"type": "AudioSource"}]}]}]})");
}

}  // namespace

// These names must match the keys in the scene's JSON, or the probe's fields would not be filled.
PWH_REGISTER(SoundProbe) {
  c.Field("BGMAudio", &SoundProbe::BGMAudio);
  c.Field("myAudio", &SoundProbe::myAudio);
  c.Field("jumpSound", &SoundProbe::jumpSound);
  c.Field("PlayBGM", &SoundProbe::PlayBGM);
}

TEST(AudioSource, PlayStopLoopAndVolumeAreRecorded) {
  pwhtest::Harness h;
  WriteSoundScene(h);
  ASSERT_TRUE(h.Load("Main"));
  auto sound = h.Get<SoundProbe>("SoundManager");
  auto& audio = *engine::AudioSystem::Of(h.rt()).headless();
  auto music = sound->BGMAudio;
  ASSERT_TRUE(music->clip());
  EXPECT_FALSE(music->isPlaying());  // nothing plays on its own

  h.Frames(3);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  ASSERT_EQ(audio.events().size(), 1u);
  // This refers to an entry in the recorder's own list, so it is read before the next call that
  // records an event.
  const auto& play = audio.events()[0];
  EXPECT_EQ(play.kind, Kind::Play);
  EXPECT_EQ(play.clip, "Sound/theme");
  EXPECT_EQ(play.source, "SoundManager/BGM");
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_TRUE(play.loop);
  // Events are stamped with unscaled time, which does not follow the game's time scale.
  EXPECT_DOUBLE_EQ(play.time, h.rt().clock().unscaledTime);

  // Muting keeps the music playing, as pause and death expect; the volume stays within 0..1.
  music->SetVolume(0);
  // The music loops, so five seconds must not end it even at volume 0.
  h.Seconds(5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio.events().back().kind, Kind::Volume);
  EXPECT_EQ(audio.events().back().volume, 0);
  // A volume above the range is cut to 1 instead of being refused.
  music->SetVolume(1.7f);
  EXPECT_EQ(music->volume(), 1);

  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(audio.events().back().kind, Kind::Stop);

  // A non-looping clip of known length runs out.
  music->SetClip(sound->jumpSound);
  // The scene set this source to loop, so looping has to be turned off before the clip can run
  // out.
  music->SetLoop(false);
  music->Play();
  // With a clip of 0.25 seconds, 0.1 seconds is still inside it, and the further 0.3 brings the
  // total to 0.4, past its end.
  h.Seconds(0.1);
  EXPECT_TRUE(music->isPlaying());
  h.Seconds(0.3);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(AudioSource, OneShotsOverlapAndScaleWithTheSourceVolume) {
  pwhtest::Harness h;
  WriteSoundScene(h);
  ASSERT_TRUE(h.Load("Main"));
  auto sound = h.Get<SoundProbe>("SoundManager");
  auto& audio = *engine::AudioSystem::Of(h.rt()).headless();
  auto effects = sound->myAudio;

  effects->SetVolume(0.5f);
  effects->PlayOneShot(sound->jumpSound);
  effects->PlayOneShot(sound->jumpSound, 0.5f);
  EXPECT_EQ(audio.PlayCount("Sound/jump"), 2);
  ASSERT_EQ(audio.events().size(), 2u);
  for (const auto& e : audio.events()) {
    EXPECT_EQ(e.kind, Kind::OneShot);
    EXPECT_EQ(e.source, "SoundManager/Effect");
    EXPECT_EQ(e.time, audio.events()[0].time);  // the second does not wait for the first
  }
  EXPECT_FLOAT_EQ(audio.events()[0].volume, 0.5f);
  // The one-shot's own scale multiplies the source volume: 0.5 times 0.5 is 0.25, while the first,
  // with no scale given, keeps 0.5.
  EXPECT_FLOAT_EQ(audio.events()[1].volume, 0.25f);
  EXPECT_FALSE(effects->isPlaying());  // one-shots are not the source's own voice

  // Play on a source without a clip is a normal no-op (the effects source has none).
  effects->Play();
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_EQ(audio.events().size(), 2u);
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(AudioSource, HiddenSourcesStopAndRefuseToPlay) {
  pwhtest::Harness h;
  WriteSoundScene(h);
  ASSERT_TRUE(h.Load("Main"));
  auto sound = h.Get<SoundProbe>("SoundManager");
  auto& audio = *engine::AudioSystem::Of(h.rt()).headless();
  auto music = sound->BGMAudio;
  music->Play();
  music->gameObject()->SetActive(false);
  // No frame has run since the object was hidden, so the stop must happen at once and not on the
  // next update.
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(audio.events().back().kind, Kind::Stop);

  // Clearing the log first makes the count below cover only the refused play.
  h.log.Clear();
  music->Play();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(h.log.Count("refused"), 1) << h.log.All();

  music->gameObject()->SetActive(true);
  music->Play();
  music->SetClip(sound->jumpSound);  // a new clip stops the old one
  EXPECT_FALSE(music->isPlaying());
}

TEST(AudioClip, MissingClipLogsOneLineAndIsNull) {
  pwhtest::Harness h;
  WriteSoundScene(h);
  // One missing clip sits in a single field and one in a list, next to a clip that exists.
  h.WriteScene("Broken", R"({"objects": [{"name": "S", "components": [
      {"type": "SoundProbe", "jumpSound": "Sound/none", "PlayBGM": ["Sound/theme", "Sound/lost"]}]}]})");
  ASSERT_TRUE(h.Load("Broken"));
  auto sound = h.Get<SoundProbe>("S");
  EXPECT_EQ(sound->jumpSound, nullptr);
  // The missing clip keeps its place as a null entry, so the other positions in the list do not
  // shift.
  ASSERT_EQ(sound->PlayBGM.size(), 2u);
  EXPECT_EQ(sound->PlayBGM[0]->path, "Sound/theme");
  EXPECT_EQ(sound->PlayBGM[1], nullptr);
  EXPECT_EQ(h.log.Count("Sound/none"), 1);
  EXPECT_EQ(h.log.Count("Sound/lost"), 1);

  h.log.Clear();
  EXPECT_EQ(engine::AudioClip::Load("Sound/nothing"), nullptr);
  EXPECT_EQ(h.log.Errors(), 1);
  // Loading the same name twice gives the same object, compared here by pointer.
  EXPECT_EQ(engine::AudioClip::Load("Sound/jump"), engine::AudioClip::Load("Sound/jump"));
  EXPECT_DOUBLE_EQ(engine::AudioClip::Load("Sound/jump")->length, 0.25);
}

// The recorder used to keep every event and every source of a session (about 1.4 KB per level try).
TEST(HeadlessAudio, KeepsARecentNumberedHistoryAndForgetsRemovedSources) {
  pwhtest::Harness h;
  WriteSoundScene(h);
  ASSERT_TRUE(h.Load("Main"));
  auto sound = h.Get<SoundProbe>("SoundManager");
  auto& audio = *engine::AudioSystem::Of(h.rt()).headless();
  // The reader starts from the latest number, so only events recorded after this point count as
  // new.
  uint64_t seen = audio.lastSequence();
  int heard = 0;
  // 40 rounds of 500 make 20000 events, far more than the 8192 that may be kept, so older ones
  // must be dropped. A single round fits easily, which is why a reader that looks after each one
  // loses nothing.
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 500; ++i) sound->myAudio->PlayOneShot(sound->jumpSound, 0.5f);
    // Starting at 1 shows that EventsSince really writes the 0 expected below.
    uint64_t missed = 1;
    const auto fresh = audio.EventsSince(seen, &missed);
    EXPECT_EQ(missed, 0u);
    heard += static_cast<int>(fresh.size());
    seen = audio.lastSequence();
  }
  EXPECT_EQ(heard, 20000) << "a reader that looks between rounds misses nothing";
  EXPECT_LE(audio.events().size(), 8192u);
  EXPECT_EQ(audio.events().back().clip, "Sound/jump");
  uint64_t missed = 0;
  // Reading from 0 returns everything still kept and counts the rest as missed: with at most 8192
  // kept, at least 11808 are gone.
  EXPECT_EQ(audio.EventsSince(0, &missed).size(), audio.events().size());
  EXPECT_EQ(missed, 20000u - audio.events().size()) << "an old look is told how much it missed";

  // Each level try makes new sources; removed ones are forgotten.
  const size_t known = audio.knownSources();
  // Each reload replaces the scene's sources and plays once on a new one. If removed sources were
  // remembered, the number known would climb with every pass instead of staying within the earlier
  // figure.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(h.Load("Main"));
    h.Get<SoundProbe>("SoundManager")->myAudio->PlayOneShot(sound->jumpSound);
  }
  EXPECT_LE(audio.knownSources(), known);
}
