// The desktop's sound and device services: clips open and play on SDL's dummy sound driver, a missing
// sound device leaves the game silent, outside links go to the opener as one argument with no shell,
// the game's resolution becomes the logical screen, and what cannot be read is drawn as a stand-in.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "desktop/desktop_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/desktop/desktop_audio.h"
#include "engine/desktop/desktop_device.h"
#include "engine/input/screen.h"
#include "engine/platform/device.h"
#include "engine/scene/resources.h"

using desktoptest::DesktopHarness;

TEST(DesktopAudio, EveryShippedClipOpensAndSeveralPlayAtOnceOnTheDummyDriver) {
  desktoptest::UseNullDrivers();
  DesktopHarness d;
  ASSERT_TRUE(d.Open(640, 360, true));
  // If the silent backend were still in place the cast would give null, and the assert ends the
  // test before `audio` is used.
  auto* audio = dynamic_cast<engine::desktop::DesktopAudio*>(&engine::AudioSystem::Of(d.h.rt()).backend());
  ASSERT_TRUE(audio) << "the mixer's backend is in";
  int clips = 0;
  // The clips come from the folder itself, so a newly added sound is checked without touching this
  // test. The stem drops the extension because clips are loaded by name, such as Sound/leaf.
  for (const auto& entry : std::filesystem::directory_iterator(engine::DefaultAssetsDir() / "Resources" / "Sound")) {
    std::string name = "Sound/" + entry.path().stem().string();
    auto clip = engine::AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(audio->Chunk(*clip)) << name;
    EXPECT_GT(clip->length, 0.03) << name << " is long enough to hear";
    ++clips;
  }
  // Without this floor an empty folder would pass, since the loop above would check nothing.
  EXPECT_GE(clips, 25);

  d.h.WriteScene("Sound", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource",
      "clip": "Sound/MainBGM", "loop": true}]}, {"name": "Effects", "components": [{"type": "AudioSource"}]}]})");
  ASSERT_TRUE(d.h.Load("Sound"));
  auto music = d.h.Get<engine::AudioSource>("Music");
  auto effects = d.h.Get<engine::AudioSource>("Effects");
  music->Play();
  effects->PlayOneShot(engine::AudioClip::Load("Sound/jumpSound"));
  effects->PlayOneShot(engine::AudioClip::Load("Sound/leaf"));
  // One channel for the looping music and one for each of the two one-shots, though both come from
  // the same source: 1 + 2 = 3. No frame runs in between, so no clip has had game time to end.
  EXPECT_EQ(audio->PlayingChannels(), 3);
  music->Stop();
  EXPECT_EQ(audio->PlayingChannels(), 2) << "stopping the music leaves the effects";
  EXPECT_EQ(d.h.log.Errors(), 0) << d.h.log.All();
}

TEST(DesktopAudio, AClipThatCannotBeDecodedIsLoggedOnceAndStaysSilent) {
  DesktopHarness d(false);
  // The file exists, so loading the clip by name succeeds below; only decoding its contents fails.
  d.h.WriteAsset("Resources/Sound/broken.wav", "RIFF, but nothing after it");
  ASSERT_TRUE(d.Open(640, 360, true));
  d.h.WriteScene("Sound", R"({"objects": [{"name": "Effects", "components": [{"type": "AudioSource"}]}]})");
  ASSERT_TRUE(d.h.Load("Sound"));
  auto effects = d.h.Get<engine::AudioSource>("Effects");
  auto broken = engine::AudioClip::Load("Sound/broken");
  ASSERT_TRUE(broken);
  effects->PlayOneShot(broken);
  // The second play meets the same failure and must add no second log line.
  effects->PlayOneShot(broken);
  EXPECT_EQ(d.h.log.Count("cannot be decoded"), 1);
}

TEST(DesktopAudio, WithoutASoundDeviceTheGamePlaysSilentWithOneLogLine) {
  DesktopHarness d(false);
  // SDL picks its sound driver when audio starts, so the bad name has to be set before Open.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The result is kept rather than asserted here, because a failed assert leaves the test at once
  // and the bad driver name would stay in the environment for the tests that follow.
  const bool opened = d.Open(640, 360, true);
  desktoptest::UseNullDrivers();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(engine::AudioSystem::Of(d.h.rt()).headless()) << "the silent backend stays";
  EXPECT_EQ(d.h.log.Count("no sound device"), 1);
  d.h.WriteScene("Sound", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource"}]}]})");
  ASSERT_TRUE(d.h.Load("Sound"));
  // A source in the scene and two frames show that the game still runs on the silent backend.
  d.h.Frames(2);
}

TEST(DesktopDevice, LinksGoToTheOpenerAsOneArgumentWithNoShell) {
  pwhtest::TempDir dir("pwh-opener");
  auto opener = dir.path() / "opener.sh";
  auto out = dir.path() / "args.txt";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \""
                        << out.string() << ".part\" \"" << out.string() << "\"\n";
  // The script is started as a program, so it needs the execute permission.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  engine::desktop::DesktopDevice device(nullptr, false, {opener.string()});
  // The link holds characters a shell would act on: & and ; would split the command, and $(...)
  // would run touch and create the file "pwned". Passed as a plain argument, they all arrive
  // unchanged.
  const std::string url = "https://example.com/a?b=1&c=$(touch " + (dir.path() / "pwned").string() + ");d";
  ASSERT_TRUE(device.OpenLink(url));
  // The opener is a separate process, so the test polls for its file, up to 200 times 10 ms, about
  // 2 seconds. If it never appears, both lines read back empty and the checks below fail.
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned")) << "nothing in the link ran";

  // An opener that does not exist must be reported to the caller as false, with one log line.
  engine::desktop::DesktopDevice missing(nullptr, false, {(dir.path() / "no-such-opener").string()});
  pwhtest::LogCapture log;
  EXPECT_FALSE(missing.OpenLink("https://example.com/"));
  EXPECT_EQ(log.Count("cannot be started"), 1);
}

TEST(DesktopDevice, TheGamesResolutionBecomesTheLogicalScreen) {
  DesktopHarness d(false);
  ASSERT_TRUE(d.Open(1280, 720));
  engine::Device::Of(d.h.rt()).SetResolution(1920, 1080, true);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_EQ(d.window->letterbox().logicalWidth, 1920);
  // The window keeps its 1280 pixels and the logical width grows to 1920, so the scale is 1280 /
  // 1920, about 0.67. The height gives the same ratio, 720 / 1080.
  EXPECT_FLOAT_EQ(d.window->letterbox().scale, 1280.0f / 1920.0f);
}

TEST(DesktopDevice, InAWindowKeepAwakeHoldsOffTheScreenSaverOnlyWhileAsked) {
  DesktopHarness d(false);  // SDL's offscreen video driver, asked for by name: a window with no display
  // The desktop is opened directly with its own options here instead of through the harness's
  // Open.
  engine::desktop::DesktopOptions options;
  options.window.width = 320;
  options.window.height = 180;
  options.sound = false;
  std::string error;
  ASSERT_TRUE(engine::desktop::OpenDesktop(d.h.rt(), options, error)) << error;
  // SDL switches the screen saver off by default when video starts, so this checks that opening
  // the desktop allowed it again.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  engine::Device::Of(d.h.rt()).SetKeepScreenOn(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  engine::Device::Of(d.h.rt()).SetKeepScreenOn(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(DesktopStandIns, AnUnreadableSpriteOrAMissingFontIsLoggedOnceAndDrawnVisibly) {
  DesktopHarness d(false);
  // The settings and the sprite files are written before Open and Load, so the broken versions are
  // the ones the game finds.
  d.h.WriteAsset("settings.json", R"({"fontFile": "/no/such/font.ttf"})");
  d.h.WriteAsset("Resources/Sprite/Broken.json", R"({"image": "broken.png", "width": 100, "height": 100})");
  d.h.WriteAsset("Resources/Sprite/broken.png", "not a png");
  d.h.WriteScene("Odd", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Broken"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500], "size": [800, 100]},
        {"type": "Text", "text": "hello", "fontSize": 60, "color": "#FFFF00"}]}]}]})");
  ASSERT_TRUE(d.Open(1280, 720));
  ASSERT_TRUE(d.h.Load("Odd"));
  d.h.Frames(3);
  auto picture = d.Capture();
  // Three frames and a capture have run by now, and each failure may still have only one line, not
  // one for each time it is drawn.
  EXPECT_EQ(d.h.log.Count("font.ttf"), 1) << d.h.log.All();
  EXPECT_EQ(d.h.log.Count("Sprite/Broken"), 1) << d.h.log.All();
  // The stand-in check is magenta and black, a whole world unit across at the sprite's place.
  SDL_Point centre = d.OutputOfWorld({0, 0});
  // The camera shows 10 world units over 720 pixels, so one unit is 72 pixels and reaches 36 to
  // each side of the centre. The 25 samples, 15 pixels apart and at most 30 from the centre, stay
  // inside it, and at least one must hit each colour.
  bool magenta = false, black = false;
  for (int dy = -30; dy <= 30; dy += 15) {
    for (int dx = -30; dx <= 30; dx += 15) {
      desktoptest::Rgb c = picture.At(centre.x + dx, centre.y + dy);
      magenta |= c.r > 200 && c.g < 40 && c.b > 200;
      black |= c.r + c.g + c.b < 30;
    }
  }
  EXPECT_TRUE(magenta && black);
  // The label's stand-in: a yellow outline in its rectangle.
  SDL_Rect label = d.OutputRect("Canvas/Label");
  // Each matching pixel adds one, as the condition converts to 0 or 1.
  int yellow = 0;
  for (int y = label.y; y < label.y + label.h; ++y) {
    for (int x = label.x; x < label.x + label.w; ++x) {
      desktoptest::Rgb c = picture.At(x, y);
      yellow += c.r > 200 && c.g > 200 && c.b < 60;
    }
  }
  // The outline's exact thickness is left open; the count only has to be well above a few stray
  // pixels.
  EXPECT_GT(yellow, 100);
}
