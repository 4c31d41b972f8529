/*
 * Checks the layer matrix, world gravity and the building of physics objects from scene data. The
 * matrix tests switch layer pairs through static Physics2D calls, before, between and during
 * steps, and read the effect from contact records and ball heights. The scene tests load JSON or
 * templates, compare the properties that were read and then run steps to see that the shapes
 * really collide. Heights recur: a ball of radius 0.5 on a box 0.5 high at y 0 rests at 0.25 + 0.5
 * = 0.75.
 */
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/registry.h"
#include "physics_fixture.h"

using engine::Physics2D;
using engine::Vec2;

namespace pwhtest {
namespace {

// Adds nothing to ContactRecorder; it is the type registered below, so that scene data can attach
// a recorder by name.
class PhysicsProbe : public ContactRecorder {};

}  // namespace
}  // namespace pwhtest

using pwhtest::PhysicsProbe;
PWH_REGISTER(PhysicsProbe) {}

namespace pwhtest {
namespace {

using LayerMatrix = PhysicsTest;

// A pair has no order: it is set as (8, 23) and cleared as (23, 8), and both calls reach the same
// entry.
TEST_F(LayerMatrix, IgnoredPairIsSymmetricAndOthersStayOn) {
  Physics2D::IgnoreLayerCollision(8, 23, true);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 23));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(23, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 22));
  Physics2D::IgnoreLayerCollision(23, 8, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 23));

  // 32 and -1 lie just outside the range on either side, and each call logs once.
  Physics2D::IgnoreLayerCollision(8, 32, true);
  Physics2D::IgnoreLayerCollision(-1, 3, true);
  EXPECT_EQ(h.log.Count("outside 0..31"), 2);
}

TEST_F(LayerMatrix, PairSwitchedOffFallsThroughAndBackOnCollidesAgain) {
  // The ball starts exactly at its resting height, so the contact begins without a fall.
  auto ball = Ball({0, 0.75f}, 8);
  auto platform = Box("Platform", {0, 0}, false, {4, 0.5f}, 23);
  Steps(10);
  ASSERT_EQ(Rec(ball)->Kinds(), std::vector<std::string>{"CollisionEnter"});

  // The count is read before the switch, so off + 1 is the first step that can notice it.
  uint64_t off = world().stepCount();
  Physics2D::IgnoreLayerCollision(8, 23, true);
  Steps(1);
  ASSERT_EQ(Rec(ball)->Count("CollisionExit"), 1);
  EXPECT_EQ(Rec(ball)->entries.back().step, off + 1);  // ends in the next step
  Steps(3);  // sinking into the platform
  EXPECT_LT(Body(ball)->position().y, 0.74f);

  uint64_t on = world().stepCount();
  Physics2D::IgnoreLayerCollision(8, 23, false);
  Steps(1);
  ASSERT_EQ(Rec(ball)->Count("CollisionEnter"), 2);
  EXPECT_EQ(Rec(ball)->entries.back().step, on + 1);  // begins in the next step
  // The ball has sunk in by now, and it takes several steps until it is pushed out again.
  Steps(60);
  EXPECT_NEAR(Body(ball)->position().y, 0.75f, 0.05f);  // pushed back out on top

  // Off from the start: no contact at all, and triggers obey the matrix too.
  Physics2D::IgnoreLayerCollision(8, 23, true);
  // At x 10 the ball is clear of the platform, which reaches only to x 2. In 60 steps, or 1.2 s,
  // it falls about 7 units, well past the sensor.
  auto other = Ball({10, 2}, 8);
  auto sensor = Box("Sensor", {10, 0}, true, {2, 1}, 23);
  Steps(60);
  EXPECT_TRUE(Rec(other)->entries.empty());
  EXPECT_TRUE(Rec(sensor)->entries.empty());
  EXPECT_LT(Body(other)->position().y, -2.0f);
  (void)platform;
}

TEST_F(LayerMatrix, GravityIsSetForTheWholeWorld) {
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
  auto rb = Body(Ball({0, 0}));
  Physics2D::SetGravity({1, -2});
  // 50 steps of 0.02 s make one second, so a body starting at rest ends with a velocity equal to
  // the gravity in number.
  Steps(50);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -2.0f, 1e-3f);
}

TEST_F(LayerMatrix, MatrixSwitchedInsideAContact) {
  auto ball = Ball({0, 2}, 8);
  Box("Platform", {0, 0}, false, {4, 0.5f}, 23);
  // The switch comes while the enter is still being delivered: the contact must end with a single
  // exit, and the ball falls on instead of resting.
  Rec(ball)->onCollisionEnter = [](ContactRecorder&, const engine::Collision2D&) {
    Physics2D::IgnoreLayerCollision(8, 23, true);
  };
  Steps(80);
  EXPECT_EQ(Rec(ball)->Kinds(), (std::vector<std::string>{"CollisionEnter", "CollisionExit"}));
  EXPECT_LT(Body(ball)->position().y, -2.0f);
}

// --- scene data ---

using SceneData = PhysicsTest;

TEST_F(SceneData, BodiesAndCollidersFromJson) {
  h.WriteScene("Level", R"({"objects": [
    {"name": "Ball", "tag": "Player", "layer": 8, "position": [0, 3],
     "components": [
       {"type": "CircleCollider2D", "radius": 0.25},
       {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0.001, "constraints": "FreezeRotation"},
       {"type": "PhysicsProbe"}]},
    {"name": "Slope", "tag": "Ground", "position": [0, 0],
     "components": [{"type": "PolygonCollider2D", "points": [[-2, -0.5], [2, -0.5], [2, 0.5], [-2, 0.5]]},
                    {"type": "BoxCollider2D", "size": [1, 1], "offset": [5, 0], "isTrigger": true}]},
    {"name": "Lift", "position": [20, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "fixedRotation": true},
                                    {"type": "BoxCollider2D", "friction": 0.9, "bounciness": 0.5}]},
    {"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Flying", "constraints": "Everything"}]}
  ]})");
  ASSERT_TRUE(h.Load("Level"));
  // "Flying" and "Everything" are unknown words and log once each; the load still succeeds and the
  // body stays Dynamic.
  EXPECT_EQ(h.log.Count("expects one of"), 2);

  auto ball = h.Find("Ball");
  auto rb = Body(ball);
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_EQ(rb->gravityScale(), 0.001f);
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
  auto slope = h.Find("Slope");
  // The box is a trigger moved 5 units aside, so the falling ball meets only the polygon.
  EXPECT_EQ(slope->GetComponents<engine::Collider2D>().size(), 2u);
  auto lift = Body(h.Find("Lift"));
  EXPECT_EQ(lift->bodyType(), engine::RigidbodyType2D::Kinematic);
  // The lift's data says fixedRotation where the ball's names a constraint; both end up as
  // FreezeRotation.
  EXPECT_EQ(lift->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
  auto liftBox = h.Find("Lift")->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(liftBox->attachedRigidbody().get(), lift.get());
  EXPECT_FLOAT_EQ(liftBox->friction(), 0.9f);
  EXPECT_FLOAT_EQ(liftBox->bounciness(), 0.5f);
  EXPECT_EQ(Body(h.Find("Bad"))->bodyType(), engine::RigidbodyType2D::Dynamic);

  // The tiny scale served to be read back. With full gravity the ball drops onto the polygon's top
  // at 0.5 and, with radius 0.25, rests at 0.75.
  rb->SetGravityScale(1);
  Steps(100);
  auto r = h.Get<PhysicsProbe>("Ball");
  ASSERT_EQ(r->Count("CollisionEnter"), 1);
  EXPECT_EQ(r->collisions[0].gameObject->tag(), "Ground");
  EXPECT_NEAR(rb->position().y, 0.75f, 0.02f);
}

TEST_F(SceneData, TemplatePlacedAtItsPositionBeforeTheFirstStep) {
  // The template's own position must lose to the one given by the scene or by Instantiate. Gravity
  // is off, so a body that is elsewhere after the steps was placed wrongly.
  h.WriteTemplate("Prefabs/ball", R"({"name": "Ball", "position": [0, 50],
    "components": [{"type": "CircleCollider2D"}, {"type": "Rigidbody2D", "gravityScale": 0}]})");
  h.WriteScene("Level", R"({"objects": [{"template": "Prefabs/ball", "name": "Placed", "position": [3, 4]}]})");
  ASSERT_TRUE(h.Load("Level"));
  auto placed = Body(h.Find("Placed"));
  EXPECT_EQ(placed->position(), (Vec2{3, 4}));
  auto made = rt().Instantiate("Prefabs/ball", engine::Vec3{-3, 2, 0});
  ASSERT_TRUE(made);
  Steps(2);
  EXPECT_EQ(Body(made)->position(), (Vec2{-3, 2}));
  EXPECT_EQ(made->transform().position(), (engine::Vec3{-3, 2, 0}));
  EXPECT_EQ(placed->position(), (Vec2{3, 4}));
}

TEST_F(SceneData, DegeneratePolygonIsLoggedNotFatal) {
  auto o = Object("Line", {0, 0});
  auto poly = o->AddComponent<engine::PolygonCollider2D>();
  // Three points on one line enclose nothing, and the two points after them are too few; each
  // attempt logs its own message.
  poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(h.log.Count("no area at its points"), 1);
  poly->SetPoints({{0, 0}, {1, 0}});
  EXPECT_EQ(h.log.Count("3 to 8"), 1);
  // The same collider still accepts a valid triangle after both refusals, and the ball lands on
  // it.
  poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  auto ball = Ball({0.25f, 2});
  Steps(80);
  EXPECT_EQ(Rec(ball)->Count("CollisionEnter"), 1);
}

}  // namespace
}  // namespace pwhtest
