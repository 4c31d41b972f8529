#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "physics_fixture.h"

using engine::Collision2D;
using engine::Ref;
using engine::Vec2;

namespace pwhtest {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, BallDroppedOnPlatformHearsOneEnterAndRests) {
  auto ball = Ball({0, 3});
  auto platform = Box("Platform", {0, 0});
  platform->SetTag("Ground");
  platform->SetLayer(5);
  Steps(150);

  auto r = Rec(ball);
  ASSERT_EQ(r->Kinds(), std::vector<std::string>{"CollisionEnter"});
  EXPECT_EQ(Rec(platform)->Kinds(), std::vector<std::string>{"CollisionEnter"});
  const Collision2D& c = r->collisions[0];
  EXPECT_EQ(c.gameObject->tag(), "Ground");
  EXPECT_EQ(c.gameObject->layer(), 5);
  EXPECT_EQ(c.gameObject->transform().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(c.collider->gameObject().get(), platform.get());
  EXPECT_EQ(c.ownCollider->gameObject().get(), ball.get());
  EXPECT_TRUE(c.rigidbody.IsNull());  // the platform has no body of its own
  // The platform stands still and the ball came down: the platform moves up relative to the ball.
  EXPECT_GT(c.relativeVelocity.y, 5.0f);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(c.contacts[0].point.y, 0.25f, 0.05f);
  // The platform's side sees the ball, its normal the other way.
  const Collision2D& p = Rec(platform)->collisions[0];
  EXPECT_EQ(p.gameObject.get(), ball.get());
  EXPECT_FALSE(p.rigidbody.IsNull());
  EXPECT_NEAR(p.contacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_LT(p.relativeVelocity.y, -5.0f);
  // Bounciness 0: it rests on the top face.
  EXPECT_NEAR(Body(ball)->position().y, 0.75f, 0.02f);
}

TEST_F(Contacts, BouncingBallHearsEnterThenExitEachTime) {
  auto ball = Ball({0, 2});
  Box("Platform", {0, 0});
  // As the game bounces: stop, then an upward impulse.
  Rec(ball)->onCollisionEnter = [](ContactRecorder& self, const Collision2D&) {
    auto rb = self.gameObject()->GetComponent<engine::Rigidbody2D>();
    rb->SetVelocity({0, 0});
    rb->AddImpulse({0, 6});
  };
  Steps(200);
  auto kinds = Rec(ball)->Kinds();
  ASSERT_GE(kinds.size(), 4u);
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i], i % 2 == 0 ? "CollisionEnter" : "CollisionExit") << "call " << i;
  }
}

TEST_F(Contacts, OlderColliderSideHearsFirst) {
  std::vector<std::string> order;
  auto platform = Box("Platform", {0, 0});  // made first
  auto ball = Ball({0, 1});
  Rec(platform)->shared = &order;
  Rec(ball)->shared = &order;
  Steps(40);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "Platform:CollisionEnter:Ball");
  EXPECT_EQ(order[1], "Ball:CollisionEnter:Platform");
}

TEST_F(Contacts, SensorHearsEnterStayEachStepAndExit) {
  auto ball = Ball({0, 2});
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({0, -5});
  auto sensor = Box("Sensor", {0, 0}, true, {4, 1});
  float stayDelta = 0;
  Rec(sensor)->onTriggerStay = [&](ContactRecorder&, const Ref<engine::Collider2D>&) {
    stayDelta = engine::Time::deltaTime();
  };
  Steps(60);

  for (const auto& o : {ball, sensor}) {
    auto r = Rec(o);
    ASSERT_EQ(r->Count("TriggerEnter"), 1) << o->name();
    ASSERT_EQ(r->Count("TriggerExit"), 1) << o->name();
    EXPECT_EQ(r->Count("CollisionEnter"), 0);
    // Stay: once per step, from the step after the enter up to the step before the exit.
    uint64_t enter = r->entries.front().step;
    uint64_t exit = r->entries.back().step;
    EXPECT_EQ(r->entries.back().what, "TriggerExit");
    std::vector<uint64_t> stays;
    for (const auto& e : r->entries) {
      if (e.what == "TriggerStay") stays.push_back(e.step);
    }
    ASSERT_EQ(stays.size(), exit - enter - 1) << o->name();
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + i);
  }
  EXPECT_GT(Rec(sensor)->Count("TriggerStay"), 5);
  EXPECT_FLOAT_EQ(stayDelta, 0.02f);
  EXPECT_LT(Body(ball)->position().y, -1.0f);  // it passed through
}

TEST_F(Contacts, TwoCollidersInOneSensorStayTwicePerStep) {
  auto sensor = Box("Sensor", {0, 0}, true, {4, 4});
  auto a = Ball({-1, 0});
  auto b = Ball({1, 0});
  for (const auto& o : {a, b}) Body(o)->SetGravityScale(0);
  Steps(10);
  auto r = Rec(sensor);
  EXPECT_EQ(r->Count("TriggerEnter"), 2);
  EXPECT_EQ(r->Count("TriggerStay"), 2 * 9);
}

TEST_F(Contacts, SolidSwitchedToTriggerInsideItsCallbackLetsTheBallThrough) {
  auto ball = Ball({0, 2});
  auto button = Box("Button", {0, 0});
  Rec(button)->onCollisionEnter = [](ContactRecorder& self, const Collision2D&) {
    self.gameObject()->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  };
  Steps(100);
  // The collision ends in the same dispatch, and the overlap begins again as a trigger contact.
  auto kinds = Rec(ball)->Kinds();
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(std::vector(kinds.begin(), kinds.begin() + 3),
            (std::vector<std::string>{"CollisionEnter", "CollisionExit", "TriggerEnter"}));
  EXPECT_EQ(kinds.back(), "TriggerExit");
  EXPECT_EQ(Rec(ball)->entries[1].step, Rec(ball)->entries[0].step);
  EXPECT_EQ(Rec(ball)->entries[2].step, Rec(ball)->entries[0].step + 1);
  EXPECT_LT(Body(ball)->position().y, -2.0f);
}

TEST_F(Contacts, TriggerSwitchedToSolidInsideItsCallbackHoldsTheBall) {
  auto ball = Ball({0, 3});
  auto gate = Box("Gate", {0, 0}, true, {4, 0.5f});
  Rec(gate)->onTriggerEnter = [](ContactRecorder& self, const Ref<engine::Collider2D>&) {
    self.gameObject()->GetComponent<engine::BoxCollider2D>()->SetTrigger(false);
  };
  Steps(150);
  auto kinds = Rec(ball)->Kinds();
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], "TriggerEnter");
  EXPECT_EQ(kinds[1], "TriggerExit");
  EXPECT_EQ(kinds[2], "CollisionEnter");
  // Box2D pushes the overlapping ball out: it ends up resting on the gate, not below it.
  EXPECT_GT(Body(ball)->position().y, 0.0f);
}

TEST_F(Contacts, SwitchedOffBehaviourStillHearsContacts) {
  auto ball = Ball({0, 1.5f});
  Rec(ball)->SetEnabled(false);
  auto platform = Box("Platform", {0, 0});
  Rec(platform)->SetEnabled(false);
  Steps(60);
  EXPECT_EQ(Rec(ball)->Count("CollisionEnter"), 1);
  EXPECT_EQ(Rec(platform)->Count("CollisionEnter"), 1);
  EXPECT_EQ(Rec(ball)->fixedUpdates, 0);
}

TEST_F(Contacts, HidingAnObjectEndsItsContactsWithAnExit) {
  auto ball = Ball({0, 0});
  Body(ball)->SetGravityScale(0);
  auto sensor = Box("Sensor", {0, 0}, true, {2, 2});
  Steps(3);
  ASSERT_EQ(Rec(sensor)->Count("TriggerEnter"), 1);
  ball->SetActive(false);
  Steps(3);
  EXPECT_EQ(Rec(sensor)->Count("TriggerExit"), 1);
  int stays = Rec(sensor)->Count("TriggerStay");
  Steps(3);
  EXPECT_EQ(Rec(sensor)->Count("TriggerStay"), stays);
  ball->SetActive(true);
  Steps(2);
  EXPECT_EQ(Rec(sensor)->Count("TriggerEnter"), 2);
}

// --- destruction inside contacts ---

TEST_F(Contacts, ObjectDestroyedInItsContactHearsNothingMore) {
  // A death line that destroys the ball on entry, and a leaf pickup the ball is inside at that moment.
  auto ball = Ball({0, 0.6f});
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({0, -3});
  auto leaf = Box("Leaf", {0, 0}, true, {3, 3});
  Steps(2);
  ASSERT_EQ(Rec(leaf)->Count("TriggerEnter"), 1);
  auto deadLine = Box("DeadLine", {0, -0.4f}, true, {4, 0.2f});
  Rec(deadLine)->onTriggerEnter = [&](ContactRecorder&, const Ref<engine::Collider2D>& other) {
    engine::Destroy(other->gameObject());
  };
  auto ballRecorder = Rec(ball);
  Steps(10);
  EXPECT_TRUE(ball.IsGone());
  EXPECT_EQ(Rec(deadLine)->Count("TriggerEnter"), 1);
  EXPECT_EQ(Rec(deadLine)->Count("TriggerStay"), 0);
  EXPECT_EQ(Rec(deadLine)->Count("TriggerExit"), 0);
  // The leaf heard the ball until its removal, then neither stay nor exit.
  uint64_t removedAt = Rec(deadLine)->entries[0].step;
  for (const auto& e : Rec(leaf)->entries) EXPECT_LE(e.step, removedAt) << e.what;
  EXPECT_EQ(Rec(leaf)->Count("TriggerExit"), 0);
  for (const auto& e : ballRecorder->entries) EXPECT_LE(e.step, removedAt) << e.what;
}

TEST_F(Contacts, BothSidesDestroyedInsideOneContact) {
  // A falling stone that destroys itself and the ball it touches, with other contacts of the same step.
  auto ball = Ball({0, 0.75f});
  auto ground = Box("Ground", {0, 0});
  Steps(20);
  auto stone = Box("Stone", {0, 3}, true, {0.5f, 0.5f});
  stone->AddComponent<engine::Rigidbody2D>();
  Rec(stone)->onTriggerEnter = [](ContactRecorder& self, const Ref<engine::Collider2D>& other) {
    engine::Destroy(self.gameObject());
    engine::Destroy(other->gameObject());
  };
  auto groundEntries = Rec(ground)->entries.size();
  Steps(60);
  EXPECT_TRUE(ball.IsGone());
  EXPECT_TRUE(stone.IsGone());
  EXPECT_EQ(Rec(ground)->entries.size(), groundEntries);  // the ground heard no exit of the ball
  Steps(5);
}

TEST_F(Contacts, ColliderDestroyedInsideStayStopsItsStays) {
  auto ball = Ball({0, 0});
  Body(ball)->SetGravityScale(0);
  auto zone = Box("Zone", {0, 0}, true, {2, 2});
  int stays = 0;
  Rec(zone)->onTriggerStay = [&](ContactRecorder& self, const Ref<engine::Collider2D>&) {
    if (++stays == 3) engine::Destroy(Ref<engine::Component>(self.gameObject()->GetComponent<engine::BoxCollider2D>()));
  };
  Steps(20);
  EXPECT_EQ(stays, 3);
  EXPECT_EQ(Rec(ball)->Count("TriggerExit"), 0);
}

TEST_F(Contacts, ObjectsMadeAndMovedInsideContactsTakePart) {
  auto ball = Ball({0, 0.6f});
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({0, -2});
  auto teleporter = Box("Teleporter", {0, 0}, true, {1, 0.2f});
  Ref<engine::GameObject> made;
  Rec(teleporter)->onTriggerEnter = [&](ContactRecorder&, const Ref<engine::Collider2D>& other) {
    other->gameObject()->transform().SetPosition({10, 0, 0});
    made = Box("Exit", {10, -1}, true, {2, 0.2f});
  };
  Steps(40);
  ASSERT_FALSE(made.IsNull());
  EXPECT_NEAR(Body(ball)->position().x, 10.0f, 1e-5f);
  EXPECT_EQ(Rec(made)->Count("TriggerEnter"), 1);
  EXPECT_EQ(Rec(teleporter)->Count("TriggerExit"), 1);
}

}  // namespace
}  // namespace pwhtest

namespace pwhtest {
namespace {

struct LateSystem : engine::EngineSystem {
  int steps = 0;
  void PhysicsStep(double) override { ++steps; }
};

// Services are made on first use, and a contact handler may be that first use (a sound on pickup).
TEST_F(Contacts, SystemMadeInsideAContactHandler) {
  auto ball = Ball({0, 0});
  Body(ball)->SetGravityScale(0);
  auto zone = Box("Zone", {0, 0}, true, {2, 2});
  auto* before = rt().AddSystem(std::make_unique<LateSystem>());  // walked after the physics world
  LateSystem* made = nullptr;
  Rec(zone)->onTriggerEnter = [&](ContactRecorder&, const Ref<engine::Collider2D>&) {
    // Enough of them that the runtime's list of systems has to grow under its own walk.
    for (int i = 0; i < 40; ++i) rt().AddSystem(std::make_unique<engine::EngineSystem>());
    made = rt().AddSystem(std::make_unique<LateSystem>());
  };
  Steps(3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(before->steps, 3);
  EXPECT_EQ(made->steps, 3);  // made in the first step's dispatch, and walked in that same step
}

}  // namespace
}  // namespace pwhtest
