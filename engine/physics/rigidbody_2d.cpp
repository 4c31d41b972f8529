/*
 * Ties an object in the scene to a Box2D body, which exists from attachment to removal. While
 * there is no body, setters keep their values in fields, which attachment then hands to Box2D.
 * Poses travel both ways: writes to the object's transform are copied into the body, and after a
 * step the body's pose is written back, with the last exchanged pose remembered to tell whether
 * anything moved. Around each step, BeforeStep must run first to feed in forces, move velocities
 * and pins, and AfterStep then undoes what frozen axes and finished moves left behind, before
 * SyncToObject publishes the result.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 180.0f / kPi;

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

constexpr std::array<std::pair<const char*, RigidbodyType2D>, 3> kTypeNames{{
    {"Dynamic", RigidbodyType2D::Dynamic},
    {"Kinematic", RigidbodyType2D::Kinematic},
    {"Static", RigidbodyType2D::Static},
}};

// Read and Write share this table, so a name added here works in both directions and also appears
// in the error text.
constexpr std::array<std::pair<const char*, RigidbodyConstraints2D>, 6> kConstraintNames{{
    {"None", RigidbodyConstraints2D::None},
    {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
    {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
}};

// Joins the names for an error message, for example "Dynamic, Kinematic, Static"; the separator is
// left out while the string is still empty.
template <class Table>
std::string Choices(const Table& table) {
  std::string out;
  for (const auto& [name, value] : table) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

}  // namespace

PWH_REGISTER(Rigidbody2D) { Rigidbody2D::Describe(c); }

// Names must match exactly, case included. On failure out keeps its earlier value and err lists
// the accepted names.
bool FieldCodec<RigidbodyType2D>::Read(RigidbodyType2D& out, const Json& v, LoadContext&, std::string& err) {
  if (v.is_string()) {
    for (const auto& [name, value] : kTypeNames) {
      if (v.get<std::string>() == name) {
        out = value;
        return true;
      }
    }
  }
  err = "expects one of " + Choices(kTypeNames);
  return false;
}

Json FieldCodec<RigidbodyType2D>::Write(const RigidbodyType2D& v) {
  for (const auto& [name, value] : kTypeNames) {
    if (value == v) return name;
  }
  return nullptr;
}

bool FieldCodec<RigidbodyConstraints2D>::Read(RigidbodyConstraints2D& out, const Json& v, LoadContext&,
                                              std::string& err) {
  if (v.is_string()) {
    for (const auto& [name, value] : kConstraintNames) {
      if (v.get<std::string>() == name) {
        out = value;
        return true;
      }
    }
  }
  err = "expects one of " + Choices(kConstraintNames);
  return false;
}

Json FieldCodec<RigidbodyConstraints2D>::Write(const RigidbodyConstraints2D& v) {
  for (const auto& [name, value] : kConstraintNames) {
    if (value == v) return name;
  }
  // Combined flags may have no name of their own: FreezePositionX with FreezeRotation is 1 | 4 =
  // 5, which is written as the number 5.
  return static_cast<int>(v);
}

Rigidbody2D::~Rigidbody2D() = default;

// ---------------------------------------------------------------------------------------------------
// Life on the object

void Rigidbody2D::OnAttached() {
  auto owner = owner_.lock();
  Runtime* rt = Runtime::TryCurrent();
  // Leaving here keeps body_ null, the state in which the other methods fall back on stored fields
  // or do nothing.
  if (!owner || !rt) return;
  if (owner->GetComponents<Rigidbody2D>().size() > 1) {
    LogError("object '" + owner->Path() + "' has a second Rigidbody2D; it is left without a body");
    return;
  }
  // Written as a negation so that NaN, which fails every comparison, is replaced by 1 as well.
  if (!(mass_ > 0)) {
    LogError("Rigidbody2D on '" + owner->Path() + "': mass " + std::to_string(mass_) + " is not positive; using 1");
    mass_ = 1;
  }
  // The flag is folded in once, at attachment. A later SetConstraints replaces the whole set, this
  // bit included.
  if (fixedRotation_) constraints_ = constraints_ | RigidbodyConstraints2D::FreezeRotation;
  object_ = owner.get();
  world_ = &PhysicsWorld::Of(*rt);

  b2BodyDef def;
  def.type = ToB2(bodyType_);
  Vec3 p = object_->transform().position();
  def.position.Set(p.x, p.y);
  def.angle = object_->transform().eulerZ() * kDegToRad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.enabled = object_->activeInHierarchy();
  body_ = world_->world().CreateBody(&def);
  // The starting pose counts as already exchanged, so SyncToObject does not take it for movement.
  lastSynced_ = {p.x, p.y};
  lastAngle_ = def.angle;
  lastDegrees_ = object_->transform().eulerZ();
  ApplyConstraints();
  ApplyGravityScale();
  // Mass goes in after the constraints, because changing fixed rotation makes Box2D recompute it
  // from the fixtures.
  ApplyMass();
  world_->AddBody(*this);
  world_->MarkFresh(*this);

  // Colliders added before the body move onto it.
  for (const auto& c : object_->GetComponents<Collider2D>()) {
    if (!c->world_) continue;
    c->Detach();
    c->Attach();
  }
}

void Rigidbody2D::OnRemoved() {
  if (!body_) return;
  // Saved while the body can still be asked, so velocity() keeps answering with the last value
  // after removal.
  velocity_ = velocity();
  world_->RemoveBody(*this);
  // The colliders left behind stand on static bodies of their own from the next step (unless they go
  // too, as when the whole object is removed).
  for (const auto& c : object_->GetComponents<Collider2D>()) {
    if (c->rigidbody_ != this) continue;
    // DestroyBody frees the body's fixtures with it, so the colliders must let go of these
    // pointers first or they would dangle.
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    world_->MarkFresh(*c);
  }
  world_->world().DestroyBody(body_);
  body_ = nullptr;
  object_ = nullptr;
  world_ = nullptr;
}

// Also clears the pending flag, so the position and rotation getters do not repeat the work.
// Velocity is left alone.
void Rigidbody2D::SyncFromObject() {
  fresh_ = false;
  if (!body_) return;
  Vec3 p = object_->transform().position();
  float angle = object_->transform().eulerZ() * kDegToRad;
  body_->SetTransform({p.x, p.y}, angle);
  body_->SetEnabled(object_->activeInHierarchy());
  lastSynced_ = {p.x, p.y};
  lastAngle_ = angle;
  lastDegrees_ = object_->transform().eulerZ();
}

// Lets const getters such as position() carry out a pending sync first; without it they would
// report the pose from before the object's latest setup.
void Rigidbody2D::EnsureSynced() const {
  if (fresh_) const_cast<Rigidbody2D*>(this)->SyncFromObject();
}

void Rigidbody2D::OnTransformWritten() {
  if (!body_) return;
  Vec3 p = object_->transform().position();
  float angle = object_->transform().eulerZ() * kDegToRad;
  body_->SetTransform({p.x, p.y}, angle);  // velocity untouched
  lastSynced_ = {p.x, p.y};
  lastAngle_ = angle;
  lastDegrees_ = object_->transform().eulerZ();
  // A direct write cancels a waiting MovePosition, which would otherwise pull the body to the old
  // target in the next step.
  moving_ = false;
  // The write may have been a change of parent.
  if (Depth() != depth_) world_->BodyOrderChanged();
}

void Rigidbody2D::OnActiveChanged(bool active) {
  if (body_) body_->SetEnabled(active);
}

// Counts ancestors: 0 for a root object, 2 for a grandchild. The world needs it to handle parents
// before children.
int Rigidbody2D::Depth() const {
  int depth = 0;
  if (!object_) return 0;
  for (auto p = object_->parent(); p; p = p->parent()) ++depth;
  return depth;
}

// ---------------------------------------------------------------------------------------------------
// Settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  // SetType makes Box2D recompute the mass, so the given mass is put back below.
  body_->SetType(ToB2(type));
  ApplyConstraints();
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    LogError("Rigidbody2D: mass " + std::to_string(mass) + " is not positive; left at " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

// Static and kinematic bodies carry no mass in Box2D, so they are skipped; SetBodyType calls this
// again when a body turns dynamic.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D's own mass from the fixtures gives the centre and the shape of the inertia; we keep the
  // given mass and scale the inertia with it.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  b2MassData ours;
  ours.center = md.center;
  ours.mass = mass_;
  if (md.mass > 0 && md.I > 0) {
    // Inertia grows in proportion to mass: if the fixtures give mass 4 and inertia 2, a given mass
    // of 1 yields 2 * (1 / 4) = 0.5.
    ours.I = md.I * (mass_ / md.mass);
  } else {
    // Without usable fixture data, as on a body with no colliders, the centre is the body's origin
    // and the inertia depends on mass alone: mass 2 gives 0.25.
    ours.center.SetZero();
    ours.I = 0.5f * mass_ * 0.25f;  // a disc of half a metre across
  }
  body_->SetMassData(&ours);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  ApplyGravityScale();
}

void Rigidbody2D::ApplyGravityScale() {
  // Freezing Y hides the scale from Box2D but does not lose it: with a scale of 3, Box2D gets 0
  // while gravityScale() still returns 3, and unfreezing restores it.
  if (body_) body_->SetGravityScale(frozenY() ? 0.0f : gravityScale_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  ApplyConstraints();
  ApplyGravityScale();
}

void Rigidbody2D::ApplyConstraints() {
  if (!body_) return;
  bool fixed = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
  if (body_->IsFixedRotation() != fixed) {
    body_->SetFixedRotation(fixed);  // resets the mass from density
    ApplyMass();
  }
  b2Vec2 v = body_->GetLinearVelocity();
  if (frozenX()) v.x = 0;
  if (frozenY()) v.y = 0;
  body_->SetLinearVelocity(v);
  if (fixed) body_->SetAngularVelocity(0);
  // Freezing a position axis abandons a waiting MovePosition, because BeforeStep sets the move's
  // velocity on both axes.
  if (frozenX() || frozenY()) moving_ = false;
}

// ---------------------------------------------------------------------------------------------------
// Motion

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

// Reads the other axis from the live body, so what physics has done to it since the last write is
// kept.
void Rigidbody2D::SetVelocityX(float vx) { SetVelocity({vx, velocity().y}); }

void Rigidbody2D::SetVelocityY(float vy) { SetVelocity({velocity().x, vy}); }

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D's fixed rotation only stops torques; a set spin would still turn the body.
  if (HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation)) degreesPerSecond = 0;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
  EnsureSynced();
  if (!body_) {
    if (auto o = gameObject()) return o->transform().position().xy();
    return {};
  }
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  EnsureSynced();
  return body_ ? body_->GetAngle() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetPosition(Vec2 p) {
  // Must come first: the angle passed on below is the body's, and a stale one would be written
  // over the object's rotation.
  EnsureSynced();
  if (!body_) {
    if (auto o = gameObject()) o->transform().SetPosition({p.x, p.y, o->transform().position().z});
    return;
  }
  moving_ = false;
  body_->SetTransform({p.x, p.y}, body_->GetAngle());
  SyncToObject();
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (!body_ || body_->GetType() != b2_kinematicBody) {
    SetPosition(p);
    return;
  }
  EnsureSynced();
  // Only the first call before a step saves the velocity to return to; later calls just replace
  // the target.
  if (!moving_) velocityBeforeMove_ = velocity();
  moving_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    // Forces add up until the next step: calls with 3 and 4 along x push with 7. An impulse
    // changes the velocity right away.
    pendingForce_ = pendingForce_ + force;
  }
}

// ---------------------------------------------------------------------------------------------------
// Around the world step

void Rigidbody2D::BeforeStep(float dt) {
  if (!body_ || !body_->IsEnabled()) {
    // Forces gathered while disabled are dropped, so they do not all hit at once when the body is
    // enabled again.
    pendingForce_ = {};
    return;
  }
  b2Vec2 v = body_->GetLinearVelocity();
  Vec2 force = pendingForce_;
  pendingForce_ = {};
  if (frozenX()) {
    v.x = 0;
    force.x = 0;
  }
  if (frozenY()) {
    v.y = 0;
    force.y = 0;
  }
  if (moving_ && dt > 0) {
    b2Vec2 at = body_->GetPosition();
    // The speed that covers the distance in exactly one step: from x = 1 to 1.5 with dt = 0.02 it
    // is 0.5 / 0.02 = 25. It replaces the whole velocity, frozen axes included; the pin in
    // AfterStep holds those.
    v.Set((moveTarget_.x - at.x) / dt, (moveTarget_.y - at.y) / dt);
  }
  body_->SetLinearVelocity(v);
  if (HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation)) body_->SetAngularVelocity(0);
  if (force.x != 0 || force.y != 0) body_->ApplyForceToCenter({force.x, force.y}, true);
  b2Vec2 at = body_->GetPosition();
  // Taken before the world moves anything, since AfterStep returns frozen axes to this spot.
  pinned_ = {at.x, at.y};
}

void Rigidbody2D::AfterStep() {
  if (!body_ || !body_->IsEnabled()) return;
  if (moving_) {
    // Lands exactly on the target whatever the solver's rounding, then gives back the earlier
    // velocity so the body does not glide on at the move's speed.
    body_->SetTransform({moveTarget_.x, moveTarget_.y}, body_->GetAngle());
    body_->SetLinearVelocity({velocityBeforeMove_.x, velocityBeforeMove_.y});
    moving_ = false;
  }
  // Runs after the move is finished, so on a frozen axis the pin wins over the move target.
  if (frozenX() || frozenY()) {
    b2Vec2 at = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    if (frozenX()) {
      at.x = pinned_.x;
      v.x = 0;
    }
    if (frozenY()) {
      at.y = pinned_.y;
      v.y = 0;
    }
    if (at != body_->GetPosition()) body_->SetTransform(at, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
}

void Rigidbody2D::SyncToObject() {
  if (!body_ || !object_) return;
  b2Vec2 p = body_->GetPosition();
  float angle = body_->GetAngle();
  // On a child object the parent may have moved under physics: write anyway, so the body keeps its
  // place in world space.
  if (depth_ == 0 && p.x == lastSynced_.x && p.y == lastSynced_.y && angle == lastAngle_) return;
  Transform& t = object_->transform();
  // An unchanged angle keeps the degrees last seen, so a frozen rotation never drifts by rounding.
  float degrees = angle == lastAngle_ ? lastDegrees_ : angle * kRadToDeg;
  // The object's own z is passed through, as Box2D knows only x and y.
  t.SetPositionFromPhysics({p.x, p.y, t.position().z}, degrees);
  lastSynced_ = {p.x, p.y};
  lastAngle_ = angle;
  lastDegrees_ = degrees;
  if (!object_->children().empty()) MoveChildColliders();
}

void Rigidbody2D::MoveChildColliders() {
  // The physics write does not notify the object's tree; colliders of children that stand on
  // bodies of their own are carried along here.
  std::vector<std::shared_ptr<GameObject>> tree;
  object_->CollectTree(tree, false);
  // Starts past the first entry, because only objects below this one need carrying.
  for (size_t i = 1; i < tree.size(); ++i) {
    for (const auto& c : tree[i]->components()) {
      // Colliders that do not own a body are fixtures on a rigidbody's body and move with that
      // body instead.
      if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->ownsBody_) {
        collider->OnTransformWritten();
      }
    }
  }
}

}  // namespace engine
