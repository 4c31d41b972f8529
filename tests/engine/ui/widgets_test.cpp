/*
 * Drives the text, image and rectangle components through a test harness. Each case writes a scene
 * as JSON, loads it, picks components up by object path, changes them and reads the result back.
 * Files must be written before the load that uses them, and a component handle can outlive the
 * component it points to. Several cases end by requiring an empty error log, so a logged error
 * fails them even when the values are right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/dump.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/harness.h"

namespace {
// The countdown label's text as the overlay writes it: Hangul and rich-text tags together.
const std::string kCountdown = "다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>2:07</size></color>";
}  // namespace

TEST(Text, KeepsHangulAndRichTextTagsVerbatim) {
  pwhtest::Harness h;
  h.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Adstime", "components": [{"type": "Text", "text": "다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>2:07</size></color>",
                                         "fontSize": 28, "color": "#F43F3F"}]}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  auto label = h.Get<engine::Text>("Canvas/Adstime");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, kCountdown);
  // Hex F4 is 244 and 3F is 63, each divided by 255; alpha is 1 because the string gives none.
  EXPECT_EQ(label->color, (engine::Color{244 / 255.0f, 63 / 255.0f, 63 / 255.0f, 1}));

  // The dump writes it back unchanged.
  engine::Json dumped = engine::DescribeObject(*label->gameObject());
  // Searches the raw text, so a writer that escaped the angle brackets would fail here; the parse
  // below covers the Hangul however it is encoded.
  EXPECT_NE(dumped.dump().find("<color=#F43F3F><size=40>"), std::string::npos);
  EXPECT_EQ(engine::Json::parse(dumped.dump())["components"][0]["text"], kCountdown);

  label->text = "골드 " + std::to_string(1200);
  EXPECT_EQ(label->text, "골드 1200");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(Text, ALabelComponentCanBeDestroyedAlone) {
  pwhtest::Harness h;
  h.WriteScene("Menu", R"({"objects": [{"name": "Leaf", "components": [{"type": "Text", "text": "12"}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  engine::Ref<engine::Text> label = h.Get<engine::Text>("Leaf");
  h.rt().Destroy(engine::Ref<engine::Component>(label));
  EXPECT_TRUE(label.IsAlive());  // until the end of the phase
  // Carries out the queued removal directly, without running a frame, so the two states of the
  // handle can be told apart.
  h.rt().FlushDestroyed();
  EXPECT_TRUE(label.IsGone());
  EXPECT_EQ(label->text, "12");  // its fields stay readable to holders
  ASSERT_TRUE(h.Find("Leaf"));
  EXPECT_FALSE(h.Find("Leaf")->GetComponent<engine::Text>());
  // Two more frames would log an error if something still used the removed label.
  h.Frames(2);
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
  pwhtest::Harness h;
  h.WriteScene("Menu", R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": 2.5}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  auto image = h.Get<engine::Image>("Bar");
  EXPECT_EQ(image->fillAmount(), 1.0f);  // from scene data too

  // The rows cover a value inside the range, both sides beyond it, both ends, and the two special
  // floats. NaN compares false with everything, so a clamp made of plain comparisons could let it
  // through; it must become 0.
  struct Case {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1},
               {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 1}};
  for (const auto& c : cases) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.expected) << "set " << c.set;
  }
}

TEST(Image, SpriteMayBeNullAndIsReplaceable) {
  pwhtest::Harness h;
  h.WriteAsset("Resources/Sprite/Leaf.json", R"({"width": 64, "height": 32, "pixelsPerUnit": 32})");
  h.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Icon", "components": [{"type": "Image", "sprite": null}]}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  auto image = h.Get<engine::Image>("Canvas/Icon");
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_TRUE(image->visible());

  image->sprite = engine::Sprite::Load("Sprite/Leaf");
  ASSERT_TRUE(image->sprite);
  // 64 / 32 = 2 units wide and 32 / 32 = 1 unit high.
  EXPECT_EQ(image->sprite->worldSize(), (engine::Vec2{2, 1}));
  image->sprite = nullptr;
  // Runs a frame with the sprite taken away again; the log check at the end covers it.
  h.Frames(1);

  // Panels are plain objects: hiding one hides what it holds.
  h.Find("Canvas")->SetActive(false);
  // The icon's own object was not switched off, so this result comes from its parent.
  EXPECT_FALSE(image->visible());
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(RectTransform, PlacesWidgetsAgainstTheirParentFromTheCanvas) {
  pwhtest::Harness h;
  h.config.screenWidth = 1000;
  h.config.screenHeight = 500;
  h.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "components": [{"type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1],
                                       "anchoredPosition": [-10, -10], "size": [100, 50]}],
     "children": [{"name": "Dot", "components": [{"type": "RectTransform", "anchor": [0, 0],
                                                  "anchoredPosition": [20, 10], "size": [10, 10]}]}]}]}]})");
  ASSERT_TRUE(h.Load("Menu"));
  engine::Rect corner = h.Get<engine::RectTransform>("Canvas/Corner")->screenRect();
  // Anchor [1, 1] is the screen point (1000, 500); the offset of -10 puts the pivot at (990, 490).
  // The pivot is the far corner, so the minimum is 990 - 100 = 890 and 490 - 50 = 440.
  EXPECT_EQ(corner.min, (engine::Vec2{890, 440}));
  EXPECT_EQ(corner.size, (engine::Vec2{100, 50}));
  engine::Rect dot = h.Get<engine::RectTransform>("Canvas/Corner/Dot")->screenRect();
  // Anchor [0, 0] is Corner's minimum, (890, 440), plus (20, 10). No pivot is given, and the
  // centre lands exactly there, so the default pivot is the middle.
  EXPECT_EQ(dot.centre(), (engine::Vec2{910, 450}));
  EXPECT_TRUE(corner.Contains(dot.centre()));
}
