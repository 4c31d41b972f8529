// The preview field: the spawner's choice of ball, and the preview ball's contacts and steering
// through real bodies (one physics step per frame, so a contact is seen in the frame its step ran).

#include <gtest/gtest.h>

#include <sstream>

#include "../play/level_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/input/screen.h"
#include "engine/platform/device.h"
#include "game/shop/charater_preview.h"
#include "game/shop/roster.h"
#include "shop_fixture.h"

using shoptest::ShopFixture;

namespace {

// Drops a preview ball onto a block in a small scene and reads what the contact or a touch did to
// its speed, place, sprite and sounds. Open comes first: it writes the scene, raises the
// character's preview flag and then loads, because the spawner picks its ball from that flag on
// loading. FramesUntilHit then stops in the frame in which the block counted its contact, so the
// values read next are those the contact left. Ball looks the ball up afresh and so also tells
// whether it still exists. A PreviewField is built per case, which keeps sound and contact counts
// apart.
struct PreviewField {
  // At 50 frames a second a frame lasts 0.02 s, so the tests can count in frames: ten frames are
  // 0.2 s.
  PreviewField() { f.h.config.frameRate = 50; }

  // The field with the start mark at (0, 1), the previewed character `n` and `objects` (JSON, comma separated).
  void Open(int n, const std::string& objects, const std::string& ballOverride = "") {
    std::ostringstream s;
    s << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "StartPosition", "position": [0, 1]},
      {"name": "Spawner", "components": [{"type": "BallTestSkinUpdate", "StartPosition": "StartPosition"}]})";
    if (!objects.empty()) s << ",\n" << objects;
    s << "]}";
    f.h.WriteScene("Field", s.str());
    // The replacement template has to be written before Field loads, since the spawner makes the
    // ball during that load.
    if (!ballOverride.empty()) f.h.WriteTemplate("Prefabs/Test" + std::to_string(n), ballOverride);
    f.h.Load("Start");
    f.h.Frames(1);
    // Character 0 has no preview flag, so n = 0 sets nothing and the field opens without a ball.
    if (n > 0) *roster::ByNumber(n)->preview.Get() = 1;
    f.h.Load("Field");
    f.h.Frames(1);
    // Cleared last, so that sounds from loading the two scenes do not count in a test's checks.
    f.Clear();
  }

  // Name and tag go into the JSON as they are, so they must not hold quotes or backslashes. The
  // position is the middle of the box: y = -1 with h = 1 puts its top at -0.5.
  static std::string Block(const std::string& name, const std::string& tag, float x, float y, float w = 4, float h = 1) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "tag": ")" << tag << R"(", "position": [)" << x << ", " << y
      << R"(], "components": [{"type": "BoxCollider2D", "size": [)" << w << ", " << h
      << R"(]}, {"type": "PlayHitCounter"}]})";
    return s.str();
  }

  // Gives an empty reference once no object is tagged Player, which is how the bomb test sees that
  // the ball is gone.
  engine::Ref<CharaterPreview> Ball() {
    auto ball = f.h.rt().FindWithTag("Player");
    return ball ? ball->GetComponent<CharaterPreview>() : engine::Ref<CharaterPreview>();
  }

  // Steps one frame at a time and gives up after 200, which is 4 s. The count is not reset, so a
  // second call on a block already hit returns true after one frame.
  bool FramesUntilHit(const std::string& block) {
    auto counter = f.h.Get<PlayHitCounter>(block);
    for (int i = 0; i < 200; ++i) {
      f.h.Frames(1);
      if (counter->enters > 0) return true;
    }
    return false;
  }

  int Plays(const char* clip) { return f.audio().PlayCount(std::string("Sound/") + clip); }
  // An empty string means that there is no ball or that its renderer has no sprite.
  std::string Look() {
    auto ball = Ball();
    return ball && ball->sprite->sprite ? ball->sprite->sprite->path : "";
  }

  ShopFixture f;
};

}  // namespace

// The flags are set after Open(0) and Field is loaded again, so the second load makes the choice.
// With 3 and 9 set the lower number wins; 12 and 13 check the same across the two save records, as
// 13 is the first character kept in the second.
TEST(PreviewBall, TheSpawnerMakesTheLowestPreviewedCharactersBall) {
  struct Case {
    std::vector<int> previewed;
    const char* made;  // "" for no ball
  } cases[] = {{{17}, "StartPosition/Test17"}, {{3, 9}, "StartPosition/Test3"}, {{}, ""}, {{12, 13}, "StartPosition/Test12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    PreviewField t;
    t.Open(0, "");
    for (int n : c.previewed) *roster::ByNumber(n)->preview.Get() = 1;
    t.f.h.Load("Field");
    t.f.h.Frames(1);
    auto ball = t.f.h.rt().FindWithTag("Player");
    // The path also shows that the ball is made as a child of the start mark.
    EXPECT_EQ(ball ? ball->Path() : std::string(), c.made);
    if (ball) {
      EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f) << "made at the start mark";
      EXPECT_TRUE(engine::Device::Current().keepScreenOn());
    }
  }
}

// Double's 23 is twice the plain bounce of 11.5. A speed of 0 means that the contact gives no
// bounce.
TEST(PreviewBall, EachTagOfTheContactTable) {
  struct Case {
    const char* tag;
    float velocityY;  // right after the contact
    float gravity;
    const char* sound;  // "" for none
    bool bounceLook;
  } cases[] = {
      {"Ground", 11.5f, 2, "jumpSound", true},   {"Double", 23, 2, "Doubleflatform", true},
      {"Mash", 11.5f, 2, "borkenBlock", true},   {"Untagged", 0, 2, "", false},
      {"Wall", 0, 2, "", false},                 {"!Wall", 0, 2, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    PreviewField t;
    t.Open(1, PreviewField::Block("Block", c.tag, 0, -1));
    auto ball = t.Ball();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(t.FramesUntilHit("Block"));
    EXPECT_NEAR(ball->rigid->velocity().y, c.velocityY, 1e-3);
    EXPECT_EQ(ball->rigid->gravityScale(), c.gravity);
    for (const char* clip : {"jumpSound", "Doubleflatform", "borkenBlock", "Straightsound"}) {
      // Checks the wanted clip and the absence of the others together. For a case with no sound
      // the empty name matches no clip, so all four counts must be 0.
      EXPECT_EQ(t.Plays(clip), std::string(c.sound) == clip ? 1 : 0) << clip;
    }
    EXPECT_EQ(t.Look(), c.bounceLook ? "Sprite/Ball/ball2_bounce" : "Sprite/Ball/ball2_rest");
    const std::string tag = c.tag;
    if (tag == "Wall" || tag == "!Wall") {
      // A wall sets a sideways speed of 2, to the right for Wall and to the left for !Wall, and
      // turns key off. Key is still off 0.2 s later and on again by 0.3 s.
      EXPECT_EQ(ball->rigid->velocity().x, tag == "Wall" ? 2.0f : -2.0f);
      EXPECT_FALSE(ball->key);
      t.f.h.Seconds(0.2);
      EXPECT_FALSE(ball->key);
      t.f.h.Seconds(0.1);
      EXPECT_TRUE(ball->key);
    }
    if (tag == "Mash") {
      t.f.h.Frames(10);
      EXPECT_FALSE(t.f.h.Find("Block")) << "a crumbling block carries one bounce";
    }
  }
}

TEST(PreviewBall, RailsGlideTheBallUntilATouch) {
  for (const char* tag : {"Straight", "!Straight"}) {
    SCOPED_TRACE(tag);
    PreviewField t;
    t.Open(1, PreviewField::Block("Rail", tag, 0, -1, 2, 0.3f));
    auto ball = t.Ball();
    ASSERT_TRUE(t.FramesUntilHit("Rail"));
    const bool right = std::string(tag) == "Straight";
    // The two directions differ here: gliding right removes gravity, gliding left leaves a trace
    // of 0.001.
    EXPECT_EQ(ball->rigid->gravityScale(), right ? 0.0f : 0.001f);
    EXPECT_EQ(t.Plays("Straightsound"), 1);
    const float x = ball->transform().position().x;
    // The rail is 2 wide, so its end is at 1 and the ball is set 0.3 beyond it. One frame of glide
    // adds 0.1, which is 5 units a second, hence 0.5 over the next five frames.
    EXPECT_NEAR(x, right ? 1.3f + 0.1f : -1.3f - 0.1f, 1e-4) << "set beside the rail, then one frame of glide";
    EXPECT_NEAR(ball->transform().position().y, -1.2f, 0.05f);
    t.f.h.Frames(5);
    EXPECT_NEAR(ball->transform().position().x, x + (right ? 0.5f : -0.5f), 1e-3);
    t.f.h.rt().input().touches = {{100, 100}};
    t.f.h.Frames(1);
    EXPECT_EQ(ball->rigid->gravityScale(), 2.0f) << "a touch ends the glide";
  }
}

TEST(PreviewBall, ABombRemovesBothAndTheFieldGoesOnWithoutABall) {
  PreviewField t;
  auto& f = t.f;
  t.Open(1, PreviewField::Block("Bomb", "Bomb", 0, -1));
  ASSERT_TRUE(t.FramesUntilHit("Bomb"));
  f.h.Frames(1);
  EXPECT_FALSE(t.Ball());
  EXPECT_FALSE(f.h.Find("Bomb"));
  EXPECT_EQ(f.audio().events().size(), 0u) << "no sound";
}

TEST(PreviewBall, SteeringMovesThreeUnitsASecondToTheSideOfTheTouch) {
  PreviewField t;
  auto& f = t.f;
  t.Open(1, PreviewField::Block("Ground", "Ground", 0, -3, 20, 1));
  auto ball = t.Ball();
  const float half = float(engine::Screen::width()) * 0.5f;
  // The border between left and right lies A pixels right of the middle, not on it. On a screen of
  // 1000 by 2000, A is 5 * 0.5 * 0.5 = 1.25 and the border is at 501.25. The first two cases touch
  // 0.01 to either side of it.
  const float A = 5.0f * float(engine::Screen::width()) / float(engine::Screen::height()) * 0.5f;
  struct Case {
    float touchX;  // pixels; none when negative
    float dx;      // after 10 physics steps
  } cases[] = {{half + A - 0.01f, -0.6f}, {half + A + 0.01f, 0.6f}, {10, -0.6f}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touchX);
    f.h.rt().input().touches.clear();
    if (c.touchX >= 0) f.h.rt().input().touches = {{c.touchX, 700}};
    // The ball is shared by the cases, so the distance moved is compared and not the place: 3
    // units a second over ten frames of 0.02 s gives 0.6.
    const float x = ball->transform().position().x;
    f.h.Frames(10);
    EXPECT_NEAR(ball->transform().position().x - x, c.dx, 1e-3);
  }
  ball->key = false;
  f.h.rt().input().touches = {{10, 700}};
  const float x = ball->transform().position().x;
  f.h.Frames(5);
  EXPECT_EQ(ball->transform().position().x, x) << "no steering while key is off";
}

TEST(PreviewBall, ABallWithOneSpriteBouncesAndSaysSoOnce) {
  PreviewField t;
  auto& f = t.f;
  t.Open(1, PreviewField::Block("Ground", "Ground", 0, -1), R"({"name": "Test1", "tag": "Player", "components": [
    {"type": "Rigidbody2D", "mass": 1, "gravityScale": 2, "constraints": "FreezeRotation"},
    {"type": "CircleCollider2D", "radius": 0.25}, {"type": "SpriteRenderer"},
    {"type": "CharaterPreview", "bounce": 11.5, "sprites": ["Sprite/Ball/ball2_rest"]}]})");
  ASSERT_TRUE(t.FramesUntilHit("Ground"));
  EXPECT_NEAR(t.Ball()->rigid->velocity().y, 11.5f, 1e-3);
  // Three more seconds give later bounces the chance to log the missing sprite again; the count
  // must stay at 1.
  f.h.Seconds(3);
  EXPECT_EQ(f.h.log.Count("index 1 is missing"), 1);
}

TEST(PreviewBall, WithoutAStartMarkNoBallAndOneLine) {
  PreviewField t;
  auto& f = t.f;
  f.h.WriteScene("Field", R"({"objects": [{"name": "Spawner", "components": [{"type": "BallTestSkinUpdate"}]}]})");
  f.h.Load("Start");
  f.h.Frames(1);
  // A preview flag is set, so the missing start mark is the only reason left for making no ball.
  f.data().Test4Char = 1;
  f.h.Load("Field");
  f.h.Frames(1);
  EXPECT_FALSE(f.h.rt().FindWithTag("Player"));
  EXPECT_EQ(f.h.log.Count("has no StartPosition; no preview ball is made"), 1);
}
