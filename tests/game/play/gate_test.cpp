#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/registry.h"
#include "game/play/bar.h"
#include "game/play/gate_button.h"
#include "objects_fixture.h"

namespace {

// The ball's own part on a button, which the ball controller plays in the game: stop, then bounce.
class ButtonBouncer : public engine::Behaviour {
 public:
  int bounces = 0;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    if (c.gameObject->CompareTag("Button")) Bounce();
  }
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override {
    if (other->gameObject()->CompareTag("Button")) Bounce();
  }

 private:
  void Bounce() {
    ++bounces;
    auto body = gameObject()->GetComponent<engine::Rigidbody2D>();
    body->SetVelocity({0, 0});
    body->AddImpulse({0, 5});
  }
};

// Gate `gate` on the object `gateObject` with bars `bar1`/`bar2`, and its button under a bouncing ball.
std::string GateLevel(const std::string& button, const std::string& gateObject, const std::string& gate,
                      const std::string& bar1, const std::string& bar2, const std::string& gateLook = "null") {
  return R"({"name": "Ball", "tag": "Player", "position": [0, 1], "components": [
      {"type": "Rigidbody2D", "mass": 1, "gravityScale": 1, "fixedRotation": true},
      {"type": "CircleCollider2D", "radius": 0.25}, {"type": "BallCtrl5"}, {"type": "ButtonBouncer"}]},
    {"name": "Switch", "tag": "Button", "components": [{"type": "BoxCollider2D", "size": [2, 0.5]},
      {"type": "SpriteRenderer"}, {"type": ")" + button + R"(", "sprites": ["Sprite/A", "Sprite/B"]}]},
    {"name": ")" + gateObject + R"(", "position": [20, 0], "components": [
      {"type": "SpriteRenderer", "sprite": )" + gateLook + R"(},
      {"type": ")" + gate + R"(", "sprites": ["Sprite/A", "Sprite/B"]}]},
    {"name": ")" + bar1 + R"(", "position": [20, 2], "components": [{"type": "BoxCollider2D"}]},
    {"name": ")" + bar2 + R"(", "position": [20, -2], "components": [{"type": "BoxCollider2D"}]})";
}

using Gates = objtest::LevelTest;

// Every pair, through a real bounce: the solid button is pressed (gate open), the pass-through button
// is raised again when the ball next enters it (gate closed).
TEST(GatePairs, TheBallsContactsAlternateButtonAndGate) {
  struct Case {
    const char *button, *gateObject, *gate, *bar1, *bar2;
  };
  for (Case c : {Case{"Button", "Bar", "Bar", "Bar1", "Bar2"},
                 Case{"Button1", "BarButton1", "Bar1", "Bar1_1", "Bar2_1"},
                 Case{"Button2", "BarButton2", "Bar2", "Bar1_2", "Bar2_2"},
                 Case{"Button3", "BarButton3", "Bar3", "Bar1_3", "Bar2_3"},
                 Case{"Button4", "BarButton4", "Bar4", "Bar1_4", "Bar2_4"}}) {
    SCOPED_TRACE(c.button);
    pwhtest::Harness run;
    objtest::Configure(run);
    ASSERT_TRUE(objtest::LoadLevel(run, GateLevel(c.button, c.gateObject, c.gate, c.bar1, c.bar2)));
    auto trigger = [&](const std::string& n) { return run.Find(n)->GetComponent<engine::Collider2D>()->isTrigger(); };
    auto look = [&](const std::string& n) { return objtest::LookOf(run.Find(n)); };
    run.Frames(1);
    EXPECT_EQ(look("Switch"), "Sprite/A");
    EXPECT_EQ(look(c.gateObject), std::string(c.gate) == "Bar" ? "Sprite/A" : "") << "only Bar sets its look";
    int frames = 0;
    while (!trigger("Switch") && frames++ < 100) run.Frames(1);
    ASSERT_TRUE(trigger("Switch")) << "pressed by the landing";
    EXPECT_EQ(look("Switch"), "Sprite/B");
    EXPECT_EQ(look(c.gateObject), "Sprite/B");
    EXPECT_TRUE(trigger(c.bar1));
    EXPECT_TRUE(trigger(c.bar2));
    // The ball still overlaps the switch it pressed, so the next step begins that contact again as a
    // trigger contact: the same landing, which leaves the gate open while the ball is up in the air.
    frames = 0;
    while (trigger("Switch") && frames++ < 200) run.Frames(1);
    ASSERT_FALSE(trigger("Switch")) << "raised when the ball next enters";
    EXPECT_GT(frames, 20) << "open until the ball comes down again";
    EXPECT_EQ(look("Switch"), "Sprite/A");
    EXPECT_EQ(look(c.gateObject), "Sprite/A");
    EXPECT_FALSE(trigger(c.bar1));
    EXPECT_FALSE(trigger(c.bar2));
    // Raised under the ball, the solid switch meets it again at once: that is no new landing either.
    frames = 0;
    while (!trigger("Switch") && frames++ < 200) run.Frames(1);
    EXPECT_GT(frames, 20) << "pressed again only by the next landing";
    EXPECT_TRUE(trigger(c.bar1));
  }
}

TEST_F(Gates, AMissingGateOrBarIsLoggedAndTheRestStillSwitches) {
  // The gate's first bar is missing: neither bar is looked up; the button has no gate at all.
  LoadLevel(GateLevel("Button2", "BarButton2", "Bar2", "Elsewhere", "Bar2_2", "\"Sprite/B\"") + R"(,
    {"name": "Lonely", "tag": "Button", "position": [-20, 0], "components": [{"type": "BoxCollider2D"},
      {"type": "SpriteRenderer"}, {"type": "Button4", "sprites": ["Sprite/A"]}]})");
  h.Frames(1);
  EXPECT_EQ(h.log.Count("bar 'Bar1_2' (with a collider) not found"), 1);
  EXPECT_EQ(h.log.Count("gate Bar4 on 'BarButton4' not found"), 1);
  EXPECT_EQ(LookOf(h.Find("BarButton2")), "Sprite/B") << "Bar2 keeps the scene's look until switched";
  auto gate = h.Get<Bar>("BarButton2");
  gate->BarUp();
  EXPECT_EQ(LookOf(h.Find("BarButton2")), "Sprite/A");
  EXPECT_FALSE(h.Find("Bar2_2")->GetComponent<engine::Collider2D>()->isTrigger());
  gate->BarDown();
  EXPECT_FALSE(h.Find("Bar2_2")->GetComponent<engine::Collider2D>()->isTrigger()) << "not looked up";

  // A button with one look: pressing it is logged once and still switches its collider.
  MoveBall(-20, 1);
  for (int i = 0; i < 100 && !h.Find("Lonely")->GetComponent<engine::Collider2D>()->isTrigger(); ++i) h.Frames(1);
  EXPECT_TRUE(h.Find("Lonely")->GetComponent<engine::Collider2D>()->isTrigger());
  EXPECT_EQ(h.log.Count("sprites has 1 entries, look 1 is not shown"), 1);
}

}  // namespace

PWH_REGISTER(ButtonBouncer) {}
