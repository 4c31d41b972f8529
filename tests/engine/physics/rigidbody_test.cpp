/*
 * Moves 2D bodies by fixed physics steps and compares velocities, positions and contact messages
 * with values worked out by hand. A test builds its objects, changes the body, advances time with
 * Steps, then reads the body and often its transform, which have to agree. A step lasts 0.02 s, so
 * 50 steps make one second, and gravity pulls down at 9.81. Exact comparisons mark values that
 * must not drift at all; the near ones leave room for rounding in the integration.
 */
#include <cmath>

#include "physics_fixture.h"

using engine::Ref;
using engine::RigidbodyConstraints2D;
using engine::Vec2;
using engine::Vec3;

namespace pwhtest {
namespace {

using Rigidbody = PhysicsTest;

// 0.3 and 1/3 have no exact binary form, so a scale that took a detour through another unit or
// precision would come back changed and fail the exact comparison.
TEST_F(Rigidbody, GravityScaleReadsBackExactlyAndScalesTheFall) {
  auto ball = Ball({0, 100});
  auto rb = Body(ball);
  for (float g : {0.0f, 0.001f, 2.0f, 0.3f, 1.0f / 3.0f}) {
    rb->SetGravityScale(g);
    EXPECT_EQ(rb->gravityScale(), g);
    Steps(1);
    EXPECT_EQ(rb->gravityScale(), g) << "after a step";
  }
  // The loop leaves the ball falling. Without this reset it would coast on at scale 0 and y would
  // change during the ten steps.
  rb->SetVelocity({0, 0});
  rb->SetGravityScale(0);
  float y = rb->position().y;
  Steps(10);
  EXPECT_EQ(rb->position().y, y);
  rb->SetGravityScale(2);
  Steps(50);  // one second
  // From rest, 50 steps of 0.02 s at scale 2 give -2 * 9.81 * 1 = -19.62.
  EXPECT_NEAR(rb->velocity().y, -2 * 9.81f, 1e-3f);
}

TEST_F(Rigidbody, ImpulseAndForceDivideByTheGivenMass) {
  struct Case {
    float mass;
    float radius;  // the collider's size must not matter
  };
  // The sizes run against the masses: the lightest body has the largest circle and the heaviest
  // the smallest, so a mass worked out from the area would miss.
  for (Case k : {Case{1, 0.5f}, Case{0.5f, 2}, Case{7, 0.1f}}) {
    auto o = Object("Body", {0, 0});
    auto circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(k.radius);
    auto rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(k.mass);
    rb->SetGravityScale(0);
    EXPECT_EQ(rb->mass(), k.mass);
    // An impulse changes the velocity at once, with no step in between: for mass 0.5 it gives 4 /
    // 0.5 = 8.
    rb->AddImpulse({0, 4});
    EXPECT_NEAR(rb->velocity().y, 4 / k.mass, 1e-5f) << "mass " << k.mass;
    // A force acts over one step only: dv = F / m * dt.
    rb->SetVelocity({0, 0});
    rb->AddForce({10, 0});
    Steps(1);
    // With mass 0.5 this is 10 / 0.5 * 0.02 = 0.4.
    EXPECT_NEAR(rb->velocity().x, 10 / k.mass * 0.02f, 1e-5f) << "mass " << k.mass;
    // A force that was kept after its step would double the velocity here.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 10 / k.mass * 0.02f, 1e-5f) << "the force is spent";
    // The next case builds its body at the same origin, so this one has to be gone first or the
    // two circles would overlap.
    rt().Destroy(o);
    Steps(1);
  }
}

TEST_F(Rigidbody, BadMassIsLoggedAndIgnored) {
  auto rb = Body(Ball({0, 0}));
  rb->SetMass(2);
  // Both bad values leave the 2 in place and log one line each, hence the count of 2.
  rb->SetMass(-1);
  rb->SetMass(0);
  EXPECT_EQ(rb->mass(), 2);
  EXPECT_EQ(h.log.Count("mass"), 2);
}

TEST_F(Rigidbody, VelocityComponentsAndTransformWritesKeepVelocity) {
  auto ball = Ball({0, 0});
  auto rb = Body(ball);
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 2});
  rb->SetVelocityX(3);
  EXPECT_EQ(rb->velocity(), (Vec2{3, 2}));
  rb->SetVelocityY(-4);
  EXPECT_EQ(rb->velocity(), (Vec2{3, -4}));
  // A transform write shows in the body without a step in between, and the velocity carries on
  // from the new place.
  ball->transform().SetPosition({5, 5, 0});
  EXPECT_EQ(rb->position(), (Vec2{5, 5}));
  EXPECT_EQ(rb->velocity(), (Vec2{3, -4}));
  Steps(1);
  // One step adds 3 * 0.02 = 0.06 to x, giving 5.06, and takes 0.08 from y, giving 4.92.
  EXPECT_NEAR(ball->transform().position().x, 5 + 3 * 0.02f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().y, 5 - 4 * 0.02f, 1e-5f);
  // The same link in the other direction: a write to the body reaches the transform at once.
  rb->SetPosition({-2, 1});
  EXPECT_EQ(ball->transform().position(), (Vec3{-2, 1, 0}));
  EXPECT_EQ(rb->velocity(), (Vec2{3, -4}));
}

TEST_F(Rigidbody, FrozenBodyStaysPutKeepsContactsAndMovesByPositionWrite) {
  auto ball = Ball({0, 0});
  auto rb = Body(ball);
  auto zone = Box("Zone", {0, 0}, true, {3, 3});
  rb->SetVelocity({4, 4});
  rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  Steps(60);
  // Freezing has to stop the speed of 4 set just before and hold off gravity too, so the zeros are
  // compared exactly.
  EXPECT_EQ(rb->position(), (Vec2{0, 0}));
  EXPECT_EQ(ball->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  // Still in the zone: stays go on, no exit.
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter"), 1);
  EXPECT_EQ(Rec(zone)->Count("TriggerExit"), 0);
  // The first of the 60 steps reports the enter, the other 59 one stay each.
  EXPECT_EQ(Rec(zone)->Count("TriggerStay"), 59);

  // A velocity set while frozen does not move it; a position write does.
  rb->SetVelocity({0, -5});
  // Force and impulse are tried along with the velocity; after ten steps none of the three may
  // show in position or speed.
  rb->AddForce({0, 100});
  rb->AddImpulse({3, 0});
  ball->transform().SetPosition({0.5f, 0.25f, 0});
  Steps(10);
  EXPECT_EQ(rb->position(), (Vec2{0.5f, 0.25f}));
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  // The first move went through the transform, this one goes through the body. A frozen body has
  // to follow both.
  rb->SetPosition({-0.5f, 0});
  Steps(5);
  EXPECT_EQ(ball->transform().position(), (Vec3{-0.5f, 0, 0}));
  EXPECT_EQ(Rec(zone)->Count("TriggerExit"), 0);

  // Freed the way the pause does it: none, then rotation frozen. It falls from rest and does not turn.
  rb->SetConstraints(RigidbodyConstraints2D::None);
  rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
  // Gives the frozen rotation something to hold back; the angle must stay at exactly 0.
  rb->SetAngularVelocity(90);
  Steps(25);
  // 25 steps are 0.5 s, so the fall reaches -4.905. Had the -5 set while frozen been saved up, the
  // speed would be near -9.9.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 1e-3f);
  EXPECT_EQ(rb->rotation(), 0.0f);
  EXPECT_EQ(ball->transform().eulerZ(), 0.0f);
}

TEST_F(Rigidbody, FrozenBodyOnTheGroundKeepsItsCollision) {
  // 0.75 is the ball's radius of 0.5 plus the ground's top face at 0.25, so the ball starts out
  // touching.
  auto ball = Ball({0, 0.75f});
  Box("Ground", {0, 0});
  Steps(10);
  ASSERT_EQ(Rec(ball)->Count("CollisionEnter"), 1);
  Body(ball)->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  Body(ball)->SetGravityScale(2);
  Steps(100);
  // An exit in this list would mean that freezing had broken the contact; the raised gravity must
  // not do so either.
  EXPECT_EQ(Rec(ball)->Kinds(), std::vector<std::string>{"CollisionEnter"});
}

TEST_F(Rigidbody, SingleAxisFreeze) {
  auto rb = Body(Ball({0, 0}));
  rb->SetVelocity({2, 0});
  rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  Steps(10);
  // At speed 2 ten steps would have carried the body to x = 0.4.
  EXPECT_EQ(rb->position().x, 0.0f);
  EXPECT_LT(rb->position().y, -0.1f);  // still falls
}

TEST_F(Rigidbody, KinematicMovePositionArrivesInOneStep) {
  auto platform = Object("Platform", {0, 0});
  platform->AddComponent<engine::BoxCollider2D>();
  auto rb = platform->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // This sets a target for the next step. Until then the body stays where it was, and after
  // arriving it keeps no velocity.
  rb->MovePosition({1, 0});
  EXPECT_EQ(rb->position(), (Vec2{0, 0}));
  Steps(1);
  EXPECT_EQ(rb->position(), (Vec2{1, 0}));
  EXPECT_EQ(platform->transform().position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
}

TEST_F(Rigidbody, BodyOnAChildMovesInWorldSpace) {
  // A turned, scaled parent must not bend the fall of a body on its child.
  auto parent = Object("Spawner", {5, 0});
  parent->transform().SetEulerZ(90);
  parent->transform().SetLocalScale({2, 2, 1});
  auto child = Object("Ball", {0, 0}, 0, parent);
  // This position is in world space, so the ball starts 10 above the origin whatever the parent's
  // turn and scale.
  child->transform().SetPosition({5, 10, 0});
  child->AddComponent<engine::CircleCollider2D>();
  auto rb = child->AddComponent<engine::Rigidbody2D>();
  Steps(50);
  Vec3 world = child->transform().position();
  EXPECT_NEAR(world.x, 5.0f, 1e-4f);
  // The exact fall in one second is 4.905. Adding up 50 steps, each at its newly gained speed,
  // gives about 5.00, so the tolerance has to cover that gap of 0.1.
  EXPECT_NEAR(world.y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(world.x, rb->position().x, 1e-4f);
  EXPECT_NEAR(world.y, rb->position().y, 1e-4f);

  // The parent moved by code carries the child along, velocity kept.
  Vec2 v = rb->velocity();
  parent->transform().SetPosition({6, 0, 0});
  EXPECT_NEAR(rb->position().x, 6.0f, 1e-4f);
  EXPECT_EQ(rb->velocity(), v);
}

TEST_F(Rigidbody, ChildBodyIsNotDraggedByAFallingParentBody) {
  auto parent = Object("Parent", {0, 0});
  parent->AddComponent<engine::CircleCollider2D>();
  parent->AddComponent<engine::Rigidbody2D>();
  auto child = Object("Child", {3, 0}, 0, parent);
  child->AddComponent<engine::CircleCollider2D>();
  // With gravity off the child has no cause of its own to move, so a change in its y would come
  // from the parent's fall.
  child->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Steps(25);
  EXPECT_LT(parent->transform().position().y, -1.0f);
  EXPECT_NEAR(child->transform().position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(Rigidbody, ColliderFollowsScaleAndJoinsABodyAddedLater) {
  auto ball = Object("Ball", {0, 3});
  ball->transform().SetLocalScale({2, 2, 1});
  ball->AddComponent<engine::CircleCollider2D>();  // before the body: it moves onto it
  ball->AddComponent<engine::Rigidbody2D>();
  Box("Ground", {0, 0});
  Steps(150);
  // Radius 0.5 at scale 2 on a top face at 0.25.
  EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.02f);
  // The ball has come to rest by now. Halving its scale cuts the radius to 0.5, so it must drop
  // again, to 0.25 + 0.5 = 0.75.
  ball->transform().SetLocalScale({1, 1, 1});
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);
}

}  // namespace
}  // namespace pwhtest

namespace pwhtest {
namespace {

TEST_F(Rigidbody, RemovedBodyLeavesItsColliderStandingStill) {
  auto first = Ball({0, 5});
  Steps(5);
  // The body alone is destroyed; its object and collider stay. The step that follows lets the
  // removal take effect before y is noted.
  rt().Destroy(engine::Ref<engine::Component>(Body(first)));
  Steps(1);
  float y = first->transform().position().y;
  auto second = Ball({0, 8});
  Steps(100);
  EXPECT_EQ(first->transform().position().y, y);
  EXPECT_EQ(Rec(second)->Count("CollisionEnter"), 1);
  // The second ball lands on the collider left behind: two radii of 0.5 put its centre 1 above the
  // first.
  EXPECT_NEAR(Body(second)->position().y, y + 1, 0.02f);
}

TEST_F(Rigidbody, ChildTriggerIsCarriedByItsParentsBody) {
  auto ball = Ball({0, 0});
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({5, 0});
  // The zone has no body of its own and hangs 3 below the ball, so it moves with the ball's body.
  auto zone = Object("Zone", {0, -3}, 0, ball);
  auto box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetTrigger(true);
  zone->AddComponent<ContactRecorder>();
  auto target = Ball({5, -3});
  Body(target)->SetGravityScale(0);
  // One second at speed 5 brings the ball to x = 5 and the zone onto the target at {5, -3}.
  Steps(50);
  EXPECT_NEAR(ball->transform().position().x, 5.0f, 0.01f);
  EXPECT_EQ(zone->transform().position().x, ball->transform().position().x);
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter"), 1);
  EXPECT_EQ(Rec(target)->Count("TriggerEnter"), 1);
  // Although the ball's body carries the trigger, the message goes to the zone's own object and
  // not to the ball.
  EXPECT_TRUE(Rec(ball)->entries.empty());
}

}  // namespace
}  // namespace pwhtest
