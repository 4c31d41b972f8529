/*
 * Forwards each call to the current runtime's PhysicsWorld, which is created on first use, so
 * settings can be made before any collider exists.
 */
#include "engine/physics/physics_2d.h"

#include "engine/physics/physics_world.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }

Vec2 Physics2D::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Current().SetGravity(gravity); }

// Counted up as a step starts, so a contact handler already sees its own step's number.
uint64_t Physics2D::stepCount() { return PhysicsWorld::Current().stepCount(); }

}  // namespace engine
