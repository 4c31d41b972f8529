#pragma once
// Collider2D: a shape on an object, solid or trigger, that takes part in contacts.
//
// A collider belongs to the Rigidbody2D on its own object when there is one (added before or after
// it); otherwise it stands on a static body of its own that follows its object's transform. A collider
// on a child object does not join an ancestor's body: it is carried along with the ancestor as a
// static shape (fine for trigger zones; for solid parts give the child its own Rigidbody2D).
// Removing the Rigidbody2D leaves the object's colliders standing on static bodies of their own.
// An object's layer is read as its contacts begin; a layer changed later applies to new contacts.
// Shape sizes and the offset are in the object's local units and follow its world scale.
//
// Scene fields (every collider): offset [x, y], isTrigger, friction (0.4), bounciness (0: the ball
// makes its own bounces with impulses).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  // Allowed at any time, contact handlers included; see PhysicsWorld for what the contacts do.
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with; empty when it stands on its own static body.
  Ref<Rigidbody2D> attachedRigidbody() const;
  int layer() const;

 protected:
  // The shape in body space for the given world scale of the object; null, with the reason in
  // `problem`, when it cannot be made.
  virtual std::unique_ptr<b2Shape> MakeShape(Vec2 scale, std::string& problem) const = 0;
  // The shape's data changed (sizes, points, offset): rebuild it in place, keeping the contacts. A
  // problem with the new data is logged again.
  void ShapeDataChanged();

  template <class C>
  static void DescribeCommon(C& c) {
    // Named types: a base member pointer only converts to the derived class's once the type is known.
    c.template Field<Vec2>("offset", &Collider2D::offset_);
    c.template Field<bool>("isTrigger", &Collider2D::isTrigger_);
    c.template Field<float>("friction", &Collider2D::friction_);
    c.template Field<float>("bounciness", &Collider2D::bounciness_);
  }

  Vec2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void OnAttached() override;
  void OnRemoved() override;
  void OnTransformWritten() override;
  void OnActiveChanged(bool active) override;

  // Puts the collider on its object's body (or a static body of its own) and makes the fixture.
  void Attach();
  // Lets go of the fixture and of the own static body, if any.
  void Detach();
  void CreateFixture();
  void CreateFixture(std::unique_ptr<b2Shape> shape, const std::string& problem);
  void DestroyFixture();
  void ShapeChanged();
  // Pose, scale and active state from the object.
  void SyncFromObject();
  void ApplyMaterial();
  Vec2 WorldScale() const;

  PhysicsWorld* world_ = nullptr;
  GameObject* object_ = nullptr;  // valid while attached
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;
  b2Fixture* fixture_ = nullptr;
  Vec2 scale_{1, 1};
  uint64_t serial_ = 0;    // creation order: the older side of a contact hears it first
  bool removing_ = false;  // being removed: its contacts end silently
  bool fresh_ = false;
  bool problemLogged_ = false;
};

}  // namespace engine
