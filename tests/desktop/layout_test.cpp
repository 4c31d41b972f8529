// The game's screens drawn offscreen as the player sees them, checked by pixels: buttons where their
// anchors put them, the world through the camera at the colliders' sizes, the ball in its colour, and
// Korean labels drawn by the font (not boxes), through the letterbox at any window shape.

#include <gtest/gtest.h>

#include <string>

#include "desktop/desktop_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/desktop/sdl_handles.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"

using desktoptest::DesktopHarness;
using desktoptest::IsBackground;
using desktoptest::Rgb;

namespace {

bool Greenish(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }

// Pixels of a label's colour in a box of the picture, against what the font draws for the same string.
struct Ink {
  int count = 0;
  int width = 0, height = 0;
};

template <class Pick>
Ink InkIn(const desktoptest::Picture& p, SDL_Rect box, Pick pick) {
  Ink ink;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      if (!pick(p.At(x, y))) continue;
      ++ink.count;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (ink.count) ink.width = maxX - minX + 1, ink.height = maxY - minY + 1;
  return ink;
}

// The same string drawn by the font alone, in `fg` over `bg`, picked the same way.
template <class Pick>
Ink InkOfFont(TTF_Font* font, const std::string& text, Rgb fg, Rgb bg, Pick pick) {
  engine::desktop::SurfaceHandle drawn(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  EXPECT_TRUE(drawn);
  Ink ink;
  if (!drawn) return ink;
  engine::desktop::SurfaceHandle argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
      const float a = static_cast<float>(px >> 24) / 255.0f;
      auto over = [a](int f, int b) { return static_cast<int>(static_cast<float>(f) * a + static_cast<float>(b) * (1 - a)); };
      if (!pick(Rgb{over(fg.r, bg.r), over(fg.g, bg.g), over(fg.b, bg.b)})) continue;
      ++ink.count;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (ink.count) ink.width = maxX - minX + 1, ink.height = maxY - minY + 1;
  return ink;
}

void ExpectSameInk(const Ink& drawn, const Ink& font, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_GT(font.count, 20);
  EXPECT_NEAR(drawn.count, font.count, font.count * 0.12);
  EXPECT_NEAR(drawn.width, font.width, 3);
  EXPECT_NEAR(drawn.height, font.height, 3);
}

void ExpectFontHasHangul(TTF_Font* font, const std::u32string& text) {
  for (char32_t c : text) {
    if (c >= 0xAC00 && c <= 0xD7A3) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << unsigned(c);
    }
  }
}

}  // namespace

TEST(DesktopLayout, MainScreenButtonsStandWhereTheirAnchorsPutThemInAnyWindowShape) {
  struct Case {
    int width, height;
  } cases[] = {{1280, 720}, {1000, 1000}, {1600, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    DesktopHarness d;
    ASSERT_TRUE(d.Open(c.width, c.height));
    ASSERT_TRUE(d.h.Load("Main"));
    d.h.Frames(2);
    auto picture = d.Capture();
    for (const char* button : {"Canvas/Setting", "Canvas/Store", "Canvas/Stage1", "Canvas/Stage10"}) {
      SCOPED_TRACE(button);
      SDL_Rect r = d.OutputRect(button);
      // Inside, off the label: the button's green body; just outside its left edge: the background.
      EXPECT_TRUE(Greenish(picture.Around(r.x + r.w / 8, r.y + r.h * 3 / 4)));
      EXPECT_TRUE(IsBackground(picture.Around(r.x - 4, r.y + r.h / 2)));
    }
    // The bars around a picture of another shape are black, the picture's own corner is not.
    const auto& box = d.window->letterbox();
    if (box.top >= 4) {
      Rgb bar = picture.At(c.width / 2, static_cast<int>(box.top) / 2);
      EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    }
    if (box.left >= 4) {
      Rgb bar = picture.At(static_cast<int>(box.left) / 2, c.height / 2);
      EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    }
    EXPECT_TRUE(IsBackground(picture.At(static_cast<int>(box.left) + 2, static_cast<int>(box.top + box.height) - 3)));
  }
}

TEST(DesktopLayout, StartScreenShowsTheTitleAndTheCountersWithTheirIcons) {
  DesktopHarness d;
  ASSERT_TRUE(d.Open());
  ASSERT_TRUE(d.h.Load("Start"));
  d.h.Frames(2);
  auto picture = d.Capture();
  // The leaf icon sits left of its counter: its leaf green at the icon's middle.
  SDL_Rect icon = d.OutputRect("HeartTime/LeafText/Icon");
  EXPECT_TRUE(Greenish(picture.Around(icon.x + icon.w / 2, icon.y + icon.h / 2)));
  // The title's white letters lie in its rectangle.
  SDL_Rect title = d.OutputRect("Splash/Title");
  Ink ink = InkIn(picture, title, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  EXPECT_GT(ink.count, 500);
  EXPECT_LT(ink.width, title.w);
}

TEST(DesktopLayout, TheFirstLevelShowsTheBallInItsColourAndThePlatformsAlongTheirColliders) {
  DesktopHarness d;
  ASSERT_TRUE(d.Open());
  ASSERT_TRUE(d.h.Load("StartMap1_1"));
  d.h.Frames(3);
  auto picture = d.Capture();
  auto ball = d.h.rt().FindWithTag("Player");
  ASSERT_TRUE(ball);
  // Character 1's ball is red: a point of its body left of its number, in both of its looks.
  engine::Vec3 at = ball->transform().position();
  SDL_Point p = d.OutputOfWorld({at.x - 0.11f, at.y - 0.02f});
  Rgb body = picture.Around(p.x, p.y);
  EXPECT_GT(body.r, body.g + 60);
  EXPECT_GT(body.r, body.b + 60);
  // The ground is drawn from one end of its 12-unit collider to the other, and no further.
  auto ground = d.h.Find("Ground");
  ASSERT_TRUE(ground);
  const engine::Vec3 g = ground->transform().position();
  for (float x : {g.x - 5.8f, g.x, g.x + 5.8f}) {
    Rgb soil = picture.Around(d.OutputOfWorld({x, g.y - 0.2f}).x, d.OutputOfWorld({x, g.y - 0.2f}).y);
    EXPECT_GT(soil.r, soil.b + 40) << "soil at x " << x;
  }
  SDL_Point beyond = d.OutputOfWorld({g.x + 6.3f, g.y});
  EXPECT_TRUE(IsBackground(picture.Around(beyond.x, beyond.y)));
  // The pause button in its corner.
  SDL_Rect pause = d.OutputRect("Canvas/PauseButton");
  EXPECT_TRUE(Greenish(picture.Around(pause.x + pause.w / 8, pause.y + pause.h * 3 / 4)));
}

TEST(DesktopLayout, KoreanLabelsAreDrawnByTheFontAsTheFontDrawsThem) {
  DesktopHarness d;
  ASSERT_TRUE(d.Open(2560, 1440));  // scale 1: the labels at their own sizes
  ASSERT_TRUE(d.h.Load("Start"));
  ASSERT_TRUE(d.h.Load("LeafStore"));
  d.h.Frames(1);
  // The overlay's countdown runs while no rewarded video is due.
  DataController::Instance()->gameData().AdsPlay = 0;
  DataController::Instance()->gameData().AdsMin = 2;
  DataController::Instance()->gameData().AdsSec = 7.2f;
  d.h.Frames(1);
  auto countdown = d.h.Get<engine::Text>("HeartTime/Adstime");
  ASSERT_TRUE(countdown);
  ASSERT_EQ(countdown->text, "다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>2:07</size></color>");
  auto picture = d.Capture();
  TTF_Font* at32 = d.window->text().Font(32);
  TTF_Font* at40 = d.window->text().Font(40);
  ASSERT_TRUE(at32 && at40);
  ExpectFontHasHangul(at32, U"광고 보기다음까지남은시간");

  // Ink: where a label's colour covers at least about half of a pixel.
  auto white = [](Rgb c) { return c.r > 160 && c.g > 170 && c.b > 185; };
  auto red = [](Rgb c) { return c.r > 140 && c.b < 85; };
  const Rgb paper{255, 255, 255}, alarm{0xF4, 0x3F, 0x3F};
  const SDL_Color bg = engine::desktop::ScenePainter::kBackground;
  const Rgb sky{bg.r, bg.g, bg.b};
  // The reward screen's button caption (40 pixels), over the button's green.
  SDL_Rect button = d.OutputRect("Canvas/ViewAd");
  auto onButton = [](Rgb c) { return c.r > 150 && c.b > 160; };
  Rgb body = picture.Around(button.x + 12, button.y + button.h / 2);
  ExpectSameInk(InkIn(picture, button, onButton), InkOfFont(at40, "광고 보기", paper, body, onButton), "button");
  // The countdown: the Korean words in white at 32 pixels, the time in red at its own 40.
  SDL_Rect label = d.OutputRect("HeartTime/Adstime");
  ExpectSameInk(InkIn(picture, label, white), InkOfFont(at32, "다음 광고 보기까지 남은 시간", paper, sky, white),
                "countdown words");
  ExpectSameInk(InkIn(picture, label, red), InkOfFont(at40, "2:07", alarm, sky, red), "countdown time");
}
