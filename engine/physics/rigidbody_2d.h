#pragma once
// Rigidbody2D: makes its object move under physics. Units: metres, seconds, kilograms, degrees.
//
// - The mass is the one given (scene field "mass"), whatever the colliders' sizes: an impulse J
//   changes the velocity by J / mass.
// - gravityScale() returns exactly the value last set (the ball tells its rail glides apart by 0 and
//   0.001).
// - Writing the object's transform moves the body and keeps its velocity, frozen or not.
// - Constraints apply at once and the last one set is the state. Box2D cannot freeze positions, so a
//   frozen axis is emulated: before each step its velocity is zeroed (gravity too), after the step the
//   body is put back where it was. The body stays dynamic, so it keeps its contacts, and position
//   writes still move it. While frozen, velocity() may read what was set until the next step, which
//   zeroes it; a body that is freed starts from rest on the frozen axes. Other bodies striking a frozen
//   one are pushed back as if by a body of its mass.
// - AddForce spreads the force over the next physics step; an impulse acts at once.
// - Changing the body type at run time ends and re-begins its contacts.
//
// Scene fields: bodyType ("Dynamic", "Kinematic", "Static"), mass, gravityScale, constraints ("None",
// "FreezePositionX", "FreezePositionY", "FreezePosition", "FreezeRotation", "FreezeAll"),
// fixedRotation (true adds FreezeRotation), linearDrag, angularDrag.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/field_codec.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0; anything else is logged and ignored
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  void SetVelocityX(float vx);
  void SetVelocityY(float vy);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // World space. SetPosition teleports the body and its object now; MovePosition does the same for a
  // dynamic body and, for a kinematic one, moves it there over the next step (carrying what rests on it).
  Vec2 position() const;
  void SetPosition(Vec2 position);
  void MovePosition(Vec2 position);
  float rotation() const;  // degrees

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }

  template <class C>
  static void Describe(C& c) {
    c.Field("bodyType", &Rigidbody2D::bodyType_);
    c.Field("mass", &Rigidbody2D::mass_);
    c.Field("gravityScale", &Rigidbody2D::gravityScale_);
    c.Field("constraints", &Rigidbody2D::constraints_);
    c.Field("fixedRotation", &Rigidbody2D::fixedRotation_);
    c.Field("linearDrag", &Rigidbody2D::linearDrag_);
    c.Field("angularDrag", &Rigidbody2D::angularDrag_);
  }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  void OnAttached() override;
  void OnRemoved() override;
  void OnTransformWritten() override;
  void OnActiveChanged(bool active) override;

  // Pose and active state from the object.
  void SyncFromObject();
  void EnsureSynced() const;
  // After fixtures or fixed rotation change: Box2D recomputes mass from density; put ours back.
  void ApplyMass();
  void ApplyGravityScale();
  void ApplyConstraints();
  bool frozenX() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX); }
  bool frozenY() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY); }
  int Depth() const;

  // Called by the world around its step.
  void BeforeStep(float dt);
  void AfterStep();
  // Writes the body's pose to the object when it moved.
  void SyncToObject();
  void MoveChildColliders();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool fixedRotation_ = false;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;

  PhysicsWorld* world_ = nullptr;
  GameObject* object_ = nullptr;  // valid while attached
  b2Body* body_ = nullptr;
  Vec2 velocity_;       // before the body exists
  Vec2 pendingForce_;   // for the next step
  Vec2 pinned_;         // where a frozen axis stays during a step
  bool moving_ = false;  // a kinematic MovePosition in progress
  Vec2 moveTarget_;
  Vec2 velocityBeforeMove_;
  Vec2 lastSynced_;      // the body's position when last written to or read from the object
  float lastAngle_ = 0;  // radians, likewise
  float lastDegrees_ = 0;  // the object's world rotation at that time
  int depth_ = 0;
  mutable bool fresh_ = false;
};

template <>
struct FieldCodec<RigidbodyType2D> {
  static const char* TypeName() { return "bodyType"; }
  static bool Read(RigidbodyType2D& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const RigidbodyType2D& v);
};

template <>
struct FieldCodec<RigidbodyConstraints2D> {
  static const char* TypeName() { return "constraints"; }
  static bool Read(RigidbodyConstraints2D& out, const Json& v, LoadContext& ctx, std::string& err);
  static Json Write(const RigidbodyConstraints2D& v);
};

}  // namespace engine
