/*
 * Gives physics tests a running world and a way to see what happened in it. The PhysicsTest
 * constructor loads an empty scene, so a test can add objects at once with Ball and Box and then
 * advance the world with Steps. Both helpers attach a ContactRecorder, reached through Rec, which
 * stores each contact call before it runs the test's handler. Handlers have to be set before the
 * step in which the contact comes. Records of different objects can be compared by step number or,
 * within a step, through a shared list.
 */
#pragma once
// A harness with one physics step per frame, objects built in code, and a behaviour that writes down
// every contact call it hears (with the physics step it came in) and can act inside it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/harness.h"

namespace pwhtest {

// Keeps the name as text, so an entry stays readable after the other object is destroyed.
struct ContactEntry {
  std::string what;   // "TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionExit"
  std::string other;  // the other object's name
  uint64_t step;
};

class ContactRecorder : public engine::Behaviour {
 public:
  std::vector<ContactEntry> entries;
  // Not owned: the test's vector must outlive the steps that write to it. Null means no shared
  // record.
  std::vector<std::string>* shared = nullptr;  // "<object>:<what>:<other>", across recorders, in call order
  // Filled by collision enters only, so its indexes do not match those of entries.
  std::vector<engine::Collision2D> collisions;
  int fixedUpdates = 0;

  std::function<void(ContactRecorder&, const engine::Collision2D&)> onCollisionEnter;
  std::function<void(ContactRecorder&, const engine::Ref<engine::Collider2D>&)> onTriggerEnter;
  std::function<void(ContactRecorder&, const engine::Ref<engine::Collider2D>&)> onTriggerStay;

  // The comparison adds 1 or 0. A misspelt kind simply counts 0, which a test expecting none would
  // not notice.
  int Count(std::string_view what) const {
    int n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.what);
    return out;
  }

  void FixedUpdate() override { ++fixedUpdates; }
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override {
    // Noted before the handler runs, because the handler may destroy or change the objects, and
    // contacts it causes should come later in the record.
    Note("TriggerEnter", other->gameObject());
    if (onTriggerEnter) onTriggerEnter(*this, other);
  }
  void OnTriggerStay2D(const engine::Ref<engine::Collider2D>& other) override {
    Note("TriggerStay", other->gameObject());
    if (onTriggerStay) onTriggerStay(*this, other);
  }
  void OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) override {
    Note("TriggerExit", other->gameObject());
  }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    Note("CollisionEnter", c.gameObject);
    collisions.push_back(c);
    // An empty std::function throws when called, so a handler is checked first.
    if (onCollisionEnter) onCollisionEnter(*this, c);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c.gameObject); }

 private:
  void Note(const std::string& what, const engine::Ref<engine::GameObject>& other) {
    // A null object is written as "?" so that the call still leaves an entry.
    std::string otherName = other.IsNull() ? "?" : other->name();
    entries.push_back({what, otherName, engine::PhysicsWorld::Current().stepCount()});
    if (shared) shared->push_back(gameObject()->name() + ":" + what + ":" + otherName);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    // The two values belong together: 1 / 50 is 0.02. At 25 frames per second a frame would cover
    // 0.04 s, or two steps, and Steps(n) would no longer mean n physics steps.
    h.config.frameRate = 50;  // one physics step of 0.02 s per frame
    h.config.fixedDelta = 0.02;
    h.WriteScene("Empty", R"({"objects": []})");
    h.Load("Empty");
  }

  engine::Runtime& rt() { return h.rt(); }
  engine::PhysicsWorld& world() { return engine::PhysicsWorld::Of(rt()); }
  void Steps(int n) { h.Frames(n); }

  engine::Ref<engine::GameObject> Object(const std::string& name, engine::Vec2 at, int layer = 0,
                                         const engine::Ref<engine::GameObject>& parent = {}) {
    auto o = rt().CreateObject(name, parent);
    // Layer and position are set before the callers add a collider or body, so those parts are
    // added to an object already in place.
    o->SetLayer(layer);
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // A dynamic ball of radius 0.5 with a recorder.
  engine::Ref<engine::GameObject> Ball(engine::Vec2 at, int layer = 0) {
    auto o = Object("Ball", at, layer);
    // Radius and body type are the components' own defaults; nothing sets them here.
    o->AddComponent<engine::CircleCollider2D>();
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<ContactRecorder>();
    return o;
  }
  // A static box (4 x 0.5 by default) with a recorder.
  engine::Ref<engine::GameObject> Box(const std::string& name, engine::Vec2 at, bool trigger = false,
                                      engine::Vec2 size = {4, 0.5f}, int layer = 0) {
    auto o = Object(name, at, layer);
    // No body is added, which is what makes the box static; a test that wants it to fall adds a
    // Rigidbody2D itself.
    auto box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    o->AddComponent<ContactRecorder>();
    return o;
  }

  static engine::Ref<ContactRecorder> Rec(const engine::Ref<engine::GameObject>& o) {
    return o->GetComponent<ContactRecorder>();
  }
  static engine::Ref<engine::Rigidbody2D> Body(const engine::Ref<engine::GameObject>& o) {
    return o->GetComponent<engine::Rigidbody2D>();
  }

  // Google Test builds a new fixture for each test, so each one gets its own harness.
  Harness h;
};

}  // namespace pwhtest
