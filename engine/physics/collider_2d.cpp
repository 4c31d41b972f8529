/*
 * Keeps one Box2D fixture in line with a component's settings and its object's pose, scale and
 * active state. Attaching picks a body, the Rigidbody2D's or a static one made here, and puts the
 * derived class's MakeShape result on it. Later changes of shape data or scale go through
 * ShapeChanged, which swaps the shape in place when it can, so that contacts survive. A null body_
 * means detached; a body_ without a fixture_ is how a shape that could not be made is left.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Collider2D::~Collider2D() = default;

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  if (!rigidbody_ || rigidbody_->IsGone()) return {};
  return Ref<Rigidbody2D>(std::static_pointer_cast<Rigidbody2D>(
      std::const_pointer_cast<Object>(rigidbody_->shared_from_this())));
}

int Collider2D::layer() const { return object_ ? object_->layer() : 0; }

Vec2 Collider2D::WorldScale() const {
  if (!object_) return {1, 1};
  Vec3 s = object_->transform().lossyScale();
  return {s.x, s.y};
}

// ---------------------------------------------------------------------------------------------------
// Settings

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A new fixture, so that Box2D ends the old contacts and begins them again as the new kind.
  if (fixture_) {
    // Destroy first: CreateFixture returns at once while fixture_ is set.
    DestroyFixture();
    CreateFixture();
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeDataChanged();
}

void Collider2D::ShapeDataChanged() {
  // New data may be warned about afresh; a scale change calls ShapeChanged directly and does not
  // repeat the warning.
  problemLogged_ = false;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  ApplyMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  ApplyMaterial();
}

void Collider2D::ApplyMaterial() {
  // Without a fixture the values wait in the fields until CreateFixture reads them.
  if (!fixture_) return;
  fixture_->SetFriction(friction_);
  fixture_->SetRestitution(bounciness_);
  // Existing contacts mixed the old values when they began.
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    b2Contact* c = edge->contact;
    // The list covers the whole body, which may carry other colliders' fixtures.
    if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Body and fixture

void Collider2D::OnAttached() {
  auto owner = owner_.lock();
  Runtime* rt = Runtime::TryCurrent();
  if (!owner || !rt) return;
  object_ = owner.get();
  world_ = &PhysicsWorld::Of(*rt);
  // Gives the serial before a fixture exists, because contacts are keyed and ordered by it.
  world_->AddCollider(*this);
  Attach();
  // The next step reads the object again, so a pose or scale set after attaching still counts.
  world_->MarkFresh(*this);
}

void Collider2D::OnRemoved() {
  if (!world_) return;
  // Set before the fixture goes: Box2D reports ended contacts while destroying it, and the flag
  // keeps those silent and skips the mass update.
  removing_ = true;
  world_->RemoveCollider(*this);
  Detach();
  object_ = nullptr;
  world_ = nullptr;
}

void Collider2D::Attach() {
  if (body_) return;
  Ref<Rigidbody2D> rb = object_->GetComponent<Rigidbody2D>();
  // A Rigidbody2D that has no Box2D body counts as none.
  if (rb && rb->body_) {
    rigidbody_ = rb.get();
    body_ = rb->body_;
    ownsBody_ = false;
  } else {
    rigidbody_ = nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object_->transform().position();
    def.position.Set(p.x, p.y);
    def.angle = object_->transform().eulerZ() * kDegToRad;
    def.enabled = object_->activeInHierarchy();
    body_ = world_->world().CreateBody(&def);
    ownsBody_ = true;
  }
  scale_ = WorldScale();
  CreateFixture();
}

void Collider2D::Detach() {
  if (!body_) return;
  if (ownsBody_) {
    // Takes the fixture with it, so fixture_ only needs clearing below.
    world_->world().DestroyBody(body_);
  } else {
    DestroyFixture();
  }
  fixture_ = nullptr;
  body_ = nullptr;
  rigidbody_ = nullptr;
  ownsBody_ = false;
}

void Collider2D::CreateFixture() {
  if (!body_ || fixture_) return;
  std::string problem;
  auto shape = MakeShape(scale_, problem);
  CreateFixture(std::move(shape), problem);
}

void Collider2D::CreateFixture(std::unique_ptr<b2Shape> shape, const std::string& problem) {
  if (!body_ || fixture_) return;
  if (!shape) {
    if (!problemLogged_) {
      LogWarning(className() + " on '" + object_->Path() + "': " + problem + "; it takes no contacts");
      problemLogged_ = true;
    }
    return;
  }
  b2FixtureDef def;
  // Box2D clones the shape, so ours may be freed on return.
  def.shape = shape.get();
  def.density = 1;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  // Leads the contact filter and listener from a fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body_->CreateFixture(&def);
  // Adding a fixture with density makes Box2D recompute the body's mass, so the Rigidbody2D has
  // its say afterwards.
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::DestroyFixture() {
  if (!fixture_) return;
  body_->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (rigidbody_ && !removing_) rigidbody_->ApplyMass();
}

void Collider2D::ShapeChanged() {
  if (!body_) return;
  std::string problem;
  std::unique_ptr<b2Shape> shape = MakeShape(scale_, problem);
  // Three cases cannot be copied in place: the new shape is unusable, the old one was and left no
  // fixture, or the shape type differs. Old contacts end here.
  if (!shape || !fixture_ || shape->GetType() != fixture_->GetType()) {
    DestroyFixture();
    CreateFixture(std::move(shape), problem);
    return;
  }
  // In place, so the contacts stay: Box2D's contacts read the fixture's shape on every step.
  b2Shape* current = fixture_->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    *static_cast<b2CircleShape*>(current) = *static_cast<b2CircleShape*>(shape.get());
  } else {
    *static_cast<b2PolygonShape*>(current) = *static_cast<b2PolygonShape*>(shape.get());
  }
  if (rigidbody_) rigidbody_->ApplyMass();
  // Refreshes the broad-phase box of every fixture on the body.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

// ---------------------------------------------------------------------------------------------------
// Following the object

void Collider2D::SyncFromObject() {
  if (!object_) return;
  if (!body_) {
    Attach();  // its body went away; it stands on its own now
    return;
  }
  // A Rigidbody2D's body is not posed from here; for its colliders only the scale below counts.
  if (ownsBody_) {
    Vec3 p = object_->transform().position();
    body_->SetTransform({p.x, p.y}, object_->transform().eulerZ() * kDegToRad);
    body_->SetEnabled(object_->activeInHierarchy());
  }
  Vec2 scale = WorldScale();
  if (scale != scale_) {
    scale_ = scale;
    ShapeChanged();
  }
}

// Moves the own static body as soon as the transform is written instead of at the next step;
// unlike SyncFromObject it neither attaches nor touches the enabled state.
void Collider2D::OnTransformWritten() {
  if (!object_ || !body_) return;
  if (ownsBody_) {
    Vec3 p = object_->transform().position();
    body_->SetTransform({p.x, p.y}, object_->transform().eulerZ() * kDegToRad);
  }
  Vec2 scale = WorldScale();
  if (scale != scale_) {
    scale_ = scale;
    ShapeChanged();
  }
}

void Collider2D::OnActiveChanged(bool active) {
  // A shared body is left alone, since switching it would affect its other colliders too.
  if (ownsBody_ && body_) body_->SetEnabled(active);
}

}  // namespace engine
