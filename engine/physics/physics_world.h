#pragma once
// PhysicsWorld: the Box2D world behind the runtime's bodies and colliders.
//
// One physics step (PhysicsStep, after the FixedUpdate callbacks):
//   1. bodies and colliders made since the last step take their object's final pose, scale and active
//      state (a template's position override is written after its components are attached);
//   2. pending forces are applied and frozen axes pinned;
//   3. the Box2D world steps, then takes a step of zero length, so contacts begin and end from the
//      poses this step produced (Box2D alone would notice them at the start of the next step); that
//      second step is only the narrow phase (no second clearing of forces) and is skipped when the
//      world has no contact, where it would change nothing;
//   4. frozen axes are put back, and every moving body writes its pose to its object in world space
//      (parents before children, so a body on a child object moves in world space, not with its parent);
//   5. the contacts recorded during the step are dispatched.
//
// Contacts. Box2D's begin/end reports are only recorded during the step (no Box2D call may be made
// inside its callbacks); behaviours hear of them in step 5, so a handler may destroy, create, teleport,
// switch colliders to triggers and change the layer matrix. Rules:
//   - A pair of colliders is one contact, whatever Box2D does underneath; it is a trigger contact when
//     either collider is a trigger as it begins, a collision otherwise.
//   - Enter and exit are dispatched in the order Box2D reported them. Trigger stay is made by us: once
//     per physics step for every trigger pair still touching, after that step's enters and exits, and
//     first in the step after the enter (never in the same step as it).
//   - The two sides hear of a contact one after the other: first every behaviour of the object whose
//     collider was made first, then the other object's; on an object, behaviours in component order.
//     Switched-off behaviours are told too; behaviours of removed objects are not.
//   - A contact is dispatched only while both colliders are live. A removed collider (its object
//     destroyed, its scene unloaded, or the collider itself destroyed) drops its queued contacts and
//     its staying pairs silently: the other side hears no exit for it.
//   - Hiding an object or switching a collider between trigger and solid ends its contacts with an exit
//     (dispatched with the next batch, at once when done from a contact handler); a trigger switch lets
//     the still-overlapping pair begin again as the new kind in the next step.
//   - Layer matrix changes refilter the existing contacts: a pair switched off ends in the next step,
//     a pair switched back on begins in the next step.
//
// Sleeping is off: a frozen body must keep its contacts and wake as soon as it is freed, and a level
// has only a handful of moving bodies.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/collision_2d.h"

class b2World;
class b2Fixture;
class b2Contact;

namespace engine {

class Runtime;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kLayers = 32;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The runtime's world, made on first use.
  static PhysicsWorld& Of(Runtime& rt);
  static PhysicsWorld& Current();

  void PhysicsStep(double dt) override;
  void SceneUnloaded() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Layers 0..31; anything else is logged and ignored (and reads as colliding).
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }

  // Physics steps taken so far.
  uint64_t stepCount() const { return step_; }

  // --- for bodies and colliders ---
  b2World& world() { return *world_; }
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Brings a body or collider back to its object before the next step (a lazy re-sync).
  void MarkFresh(Rigidbody2D& body);
  void MarkFresh(Collider2D& collider);
  void BodyOrderChanged() { orderDirty_ = true; }

 private:
  class Listener;
  class Filter;
  friend class Listener;

  enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    std::shared_ptr<Collider2D> first;  // the older collider
    std::shared_ptr<Collider2D> second;
    Vec2 firstVelocity, secondVelocity;
    Vec2 normal;  // from first towards second
    int pointCount = 0;
    Vec2 points[2];
  };
  struct Pair {
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;
    int touching = 0;  // Box2D contacts between the two (one, but a rebuilt fixture overlaps briefly)
    bool trigger = false;
    uint64_t beganStep = 0;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // collider serials, older first

  Event MakeEvent(EventKind kind, b2Contact& contact, bool swap, Collider2D& first, Collider2D& second);
  void ContactBegan(b2Contact& contact);
  void ContactEnded(b2Contact& contact);
  void SyncFresh();
  void PrepareBodies(float dt);
  void FinishBodies();
  void DispatchQueue();
  void DispatchStays();
  void Deliver(const Event& e);
  void DeliverSide(const Event& e, Collider2D& self, Collider2D& other, bool selfIsFirst);
  void RefilterLayers(int a, int b);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  uint32_t collides_[kLayers];
  std::vector<Rigidbody2D*> bodies_;  // parents before children once sorted
  std::vector<Rigidbody2D*> freshBodies_;
  std::vector<Collider2D*> freshColliders_;
  std::vector<Event> queue_;
  std::map<PairKey, Pair> pairs_;
  uint64_t step_ = 0;
  uint64_t nextSerial_ = 1;
  bool orderDirty_ = false;
};

}  // namespace engine
