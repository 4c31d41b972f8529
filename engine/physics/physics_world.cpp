#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayers; }

std::shared_ptr<Collider2D> SharedOf(Collider2D& c) {
  return std::static_pointer_cast<Collider2D>(c.shared_from_this());
}

}  // namespace

// Box2D calls these inside its step: they only record.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : world_(w) {}
  void BeginContact(b2Contact* contact) override { world_.ContactBegan(*contact); }
  void EndContact(b2Contact* contact) override { world_.ContactEnded(*contact); }

 private:
  PhysicsWorld& world_;
};

// Our layers are the objects' layers 0..31, more than Box2D's 16 category bits.
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : world_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return world_.LayersCollide(ca->layer(), cb->layer());
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetAllowSleeping(false);
  std::fill(std::begin(collides_), std::end(collides_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
  // Components were removed before the systems go; nothing may call back into us from here.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& rt) {
  if (auto* w = rt.GetSystem<PhysicsWorld>()) return *w;
  return *rt.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Runtime::Current()); }

Vec2 PhysicsWorld::gravity() const { return ToVec(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

// ---------------------------------------------------------------------------------------------------
// Layer matrix

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogError("physics: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
             " names a layer outside 0..31; ignored");
    return;
  }
  if (LayersCollide(a, b) == !ignore) return;
  if (ignore) {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  } else {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  }
  RefilterLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogError("physics: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
             " names a layer outside 0..31");
    return false;
  }
  return !LayersCollide(a, b);
}

void PhysicsWorld::RefilterLayers(int a, int b) {
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (!c) continue;
      int layer = c->layer();
      // Ends the pair's contacts in the next step, or lets Box2D pair the proxies again.
      if (layer == a || layer == b) f->Refilter();
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  bodies_.push_back(&body);
  orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  std::erase(bodies_, &body);
  std::erase(freshBodies_, &body);
}

void PhysicsWorld::AddCollider(Collider2D& collider) { collider.serial_ = nextSerial_++; }

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  std::erase(freshColliders_, &collider);
  std::erase_if(pairs_, [&](const auto& kv) {
    return kv.second.first == &collider || kv.second.second == &collider;
  });
  // Its queued events are skipped at dispatch: by then it reads as gone.
}

void PhysicsWorld::MarkFresh(Rigidbody2D& body) {
  if (body.fresh_) return;
  body.fresh_ = true;
  freshBodies_.push_back(&body);
}

void PhysicsWorld::MarkFresh(Collider2D& collider) {
  if (collider.fresh_) return;
  collider.fresh_ = true;
  freshColliders_.push_back(&collider);
}

void PhysicsWorld::SceneUnloaded() {
  // Kept objects keep their contacts; what the removed ones left queued can go.
  std::erase_if(queue_, [](const Event& e) { return e.first->IsGone() || e.second->IsGone(); });
}

// ---------------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::SyncFresh() {
  // Bodies first: a collider coming back to its object's body needs that body in place.
  auto bodies = std::move(freshBodies_);
  freshBodies_.clear();
  for (Rigidbody2D* b : bodies) {
    if (b->fresh_) b->SyncFromObject();
  }
  auto colliders = std::move(freshColliders_);
  freshColliders_.clear();
  for (Collider2D* c : colliders) {
    if (!c->fresh_) continue;
    c->fresh_ = false;
    c->SyncFromObject();
  }
}

void PhysicsWorld::PrepareBodies(float dt) {
  if (orderDirty_) {
    for (Rigidbody2D* b : bodies_) b->depth_ = b->Depth();
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->depth_ < y->depth_; });
    orderDirty_ = false;
  }
  for (Rigidbody2D* b : bodies_) b->BeforeStep(dt);
}

void PhysicsWorld::FinishBodies() {
  for (Rigidbody2D* b : bodies_) b->AfterStep();
  for (Rigidbody2D* b : bodies_) b->SyncToObject();
}

void PhysicsWorld::PhysicsStep(double dt) {
  ++step_;
  SyncFresh();
  PrepareBodies(static_cast<float>(dt));
  world_->Step(static_cast<float>(dt), 8, 3);
  // Box2D updates contacts at the start of a step, from the poses before it; a step of zero length
  // updates them again from the poses the step produced, so begin and end are heard in the step that
  // caused them (a ball bounced off a switch is no longer touching it; a launched ball has left its
  // cannon) rather than one step late.
  // Of that step only the narrow phase does anything (the step has cleared the forces already), so
  // it is run alone: the world's contact manager, reachable read-only, is the world's own member, and
  // its Collide is what the zero-length step would run, without walking every body to clear forces
  // again and without the step's timers (a clock read each, a system call on some machines). A world
  // without contacts (a pair of overlapping boxes of which one moves) has nothing to update. Box2D 2.4
  // offers no cheaper way to ask which contacts changed: deciding that is the narrow phase itself.
  if (world_->GetContactCount() > 0) const_cast<b2ContactManager&>(world_->GetContactManager()).Collide();
  FinishBodies();
  DispatchQueue();
  DispatchStays();
  DispatchQueue();  // exits caused by stay handlers (a trigger switched to solid)
}

// ---------------------------------------------------------------------------------------------------
// Contacts

// An event of `kind` between the pair's two colliders, with their bodies' velocities as they touch.
PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, b2Contact& contact, bool swap, Collider2D& first,
                                            Collider2D& second) {
  Event e;
  e.kind = kind;
  e.first = SharedOf(first);
  e.second = SharedOf(second);
  b2Body* bodyFirst = (swap ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody();
  b2Body* bodySecond = (swap ? contact.GetFixtureA() : contact.GetFixtureB())->GetBody();
  e.firstVelocity = ToVec(bodyFirst->GetLinearVelocity());
  e.secondVelocity = ToVec(bodySecond->GetLinearVelocity());
  return e;
}

void PhysicsWorld::ContactBegan(b2Contact& contact) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  if (!a || !b || a->removing_ || b->removing_) return;
  bool swap = b->serial_ < a->serial_;
  Collider2D* first = swap ? b : a;
  Collider2D* second = swap ? a : b;
  Pair& pair = pairs_[{first->serial_, second->serial_}];
  if (pair.touching++ > 0) return;
  pair.first = first;
  pair.second = second;
  pair.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  pair.beganStep = step_;

  Event e = MakeEvent(pair.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, contact, swap, *first,
                      *second);
  if (!pair.trigger) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    e.normal = swap ? Vec2(-wm.normal.x, -wm.normal.y) : ToVec(wm.normal);
    e.pointCount = std::min(contact.GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToVec(wm.points[i]);
  }
  queue_.push_back(std::move(e));
}

void PhysicsWorld::ContactEnded(b2Contact& contact) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  if (!a || !b) return;
  bool swap = b->serial_ < a->serial_;
  Collider2D* first = swap ? b : a;
  Collider2D* second = swap ? a : b;
  auto it = pairs_.find({first->serial_, second->serial_});
  if (it == pairs_.end()) return;
  if (--it->second.touching > 0) return;
  bool trigger = it->second.trigger;
  pairs_.erase(it);
  if (a->removing_ || b->removing_) return;

  queue_.push_back(MakeEvent(trigger ? EventKind::TriggerExit : EventKind::CollisionExit, contact, swap, *first,
                             *second));
}

void PhysicsWorld::DispatchQueue() {
  // Handlers may add to the queue (exits of a collider switched to trigger): those are told too.
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event e = queue_[i];
    Deliver(e);
  }
  queue_.clear();
}

void PhysicsWorld::DispatchStays() {
  std::vector<Event> stays;
  for (const auto& [key, pair] : pairs_) {
    if (!pair.trigger || pair.touching <= 0 || pair.beganStep == step_) continue;
    Event e;
    e.kind = EventKind::TriggerEnter;  // marks a stay below
    e.first = SharedOf(*pair.first);
    e.second = SharedOf(*pair.second);
    stays.push_back(std::move(e));
  }
  for (const auto& e : stays) {
    // A handler earlier in this walk may have ended the pair.
    auto it = pairs_.find({e.first->serial_, e.second->serial_});
    if (it == pairs_.end() || it->second.touching <= 0 || !it->second.trigger) continue;
    if (e.first->IsGone() || e.second->IsGone()) continue;
    for (int side = 0; side < 2; ++side) {
      Collider2D& self = side == 0 ? *e.first : *e.second;
      Collider2D& other = side == 0 ? *e.second : *e.first;
      if (self.IsGone() || other.IsGone() || !self.object_ || self.object_->IsGone()) continue;
      Ref<Collider2D> otherRef(SharedOf(other));
      for (const auto& c : std::vector(self.object_->components())) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->IsGone() || !b->awake()) continue;
        b->OnTriggerStay2D(otherRef);
      }
    }
  }
}

void PhysicsWorld::Deliver(const Event& e) {
  if (e.first->IsGone() || e.second->IsGone()) return;
  DeliverSide(e, *e.first, *e.second, true);
  if (e.first->IsGone() || e.second->IsGone()) return;
  DeliverSide(e, *e.second, *e.first, false);
}

void PhysicsWorld::DeliverSide(const Event& e, Collider2D& self, Collider2D& other, bool selfIsFirst) {
  GameObject* object = self.object_;
  if (!object || object->IsGone()) return;
  // A handler may add or remove components; walk a copy.
  auto components = object->components();
  bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
  Ref<Collider2D> otherRef(SharedOf(other));
  Collision2D collision;
  if (!trigger) {
    collision.collider = otherRef;
    collision.ownCollider = Ref<Collider2D>(SharedOf(self));
    collision.gameObject = other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    Vec2 mine = selfIsFirst ? e.firstVelocity : e.secondVelocity;
    Vec2 theirs = selfIsFirst ? e.secondVelocity : e.firstVelocity;
    collision.relativeVelocity = theirs - mine;
    // e.normal points from first to second; ours points from the other towards us.
    Vec2 normal = selfIsFirst ? Vec2(-e.normal.x, -e.normal.y) : e.normal;
    for (int i = 0; i < e.pointCount; ++i) collision.contacts.push_back({e.points[i], normal});
  }
  for (const auto& c : components) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || b->IsGone() || !b->awake()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter: b->OnTriggerEnter2D(otherRef); break;
      case EventKind::TriggerExit: b->OnTriggerExit2D(otherRef); break;
      case EventKind::CollisionEnter: b->OnCollisionEnter2D(collision); break;
      case EventKind::CollisionExit: b->OnCollisionExit2D(collision); break;
    }
  }
}

}  // namespace engine
