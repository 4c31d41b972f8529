// A level-sized world stepped through the engine, beside the bare Box2D world with the same bodies:
// one dynamic ball bouncing along a floor of 200 static boxes, 20 sensors it passes through, and 10
// behaviours (the ball's own, which bounces it and, past the end of the floor, sends it back to the
// start; and nine sensor counters). The bare world does the same with a contact listener that records and acts after
// the step, which is what any Box2D game has to do.
//
// BM_LevelEngineVsBare steps both in turn and reports the per-step cost of each and their ratio as
// counters, for that world and for one of a level's size (StartMap1_1 has 4 solid platforms and 5
// sensors; here 8 floor boxes, the fewest the ball's bounce fits on, and 5 sensors), where the
// engine's own per-frame cost is not hidden behind Box2D's work on 200 boxes. The other three time one
// side alone, on the big world.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kSensors = 20;
constexpr int kCounters = 9;
constexpr float kStep = 0.02f;
constexpr float kRunSpeed = 3;
constexpr float kBounce = 6;
// Past this the ball is sent back to the start; a bounce carries it about 3.7 m, so it lands on the floor.
float WrapAt(int boxes) { return static_cast<float>(boxes) - 6; }

// --- engine side ---

class BenchBall : public engine::Behaviour {
 public:
  float wrapAt = WrapAt(kBoxes);
  engine::Ref<engine::Rigidbody2D> rigid;
  void Awake() override { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }
  bool rising = false;
  void Update() override { rising = rigid->velocity().y > 0; }
  void OnCollisionEnter2D(const engine::Collision2D&) override {
    if (rigid->position().x > wrapAt) gameObject()->transform().SetPosition({1, 2, 0});
    rigid->SetVelocity({kRunSpeed, 0});
    rigid->AddImpulse({0, kBounce});
  }
};

class BenchCounter : public engine::Behaviour {
 public:
  int entered = 0, stayed = 0;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>&) override { ++entered; }
  void OnTriggerStay2D(const engine::Ref<engine::Collider2D>&) override { ++stayed; }
};

struct EngineLevel {
  std::unique_ptr<engine::Runtime> rt;
  engine::LogSink previousSink;

  explicit EngineLevel(int boxes = kBoxes, int sensors = kSensors) {
    previousSink = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::RuntimeConfig config;
    config.frameRate = 50;  // one physics step per frame
    config.fixedDelta = kStep;
    config.assetDirs = {std::filesystem::temp_directory_path()};
    rt = std::make_unique<engine::Runtime>(config);
    for (int i = 0; i < boxes; ++i) {
      auto box = rt->CreateObject("Floor");
      box->transform().SetPosition({static_cast<float>(i), 0, 0});
      box->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.5f});
    }
    for (int i = 0; i < sensors; ++i) {
      auto sensor = rt->CreateObject("Sensor");
      sensor->transform().SetPosition({5.0f + 10.0f * i, 1.5f, 0});
      auto box = sensor->AddComponent<engine::BoxCollider2D>();
      box->SetSize({2, 2});
      box->SetTrigger(true);
      if (i < kCounters) sensor->AddComponent<BenchCounter>();
    }
    auto ball = rt->CreateObject("Ball");
    ball->transform().SetPosition({1, 2, 0});
    ball->AddComponent<engine::CircleCollider2D>();
    auto rb = ball->AddComponent<engine::Rigidbody2D>();
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({kRunSpeed, 0});
    ball->AddComponent<BenchBall>()->wrapAt = WrapAt(boxes);
    rt->Step();
  }
  ~EngineLevel() {
    rt.reset();
    engine::SetLogSink(previousSink);
  }
  void Frame() { rt->Step(); }
  void PhysicsStep() { engine::PhysicsWorld::Of(*rt).PhysicsStep(kStep); }
};

// --- bare Box2D side ---

struct BareLevel : b2ContactListener {
  b2World world{b2Vec2(0.0f, -9.81f)};
  b2Body* ball = nullptr;
  std::vector<b2Fixture*> began;
  std::vector<std::pair<b2Fixture*, b2Fixture*>> touching;  // trigger pairs, for stay
  float wrapAt;
  std::vector<int> entered = std::vector<int>(kSensors, 0);
  std::vector<int> stayed = std::vector<int>(kSensors, 0);

  explicit BareLevel(int boxes = kBoxes, int sensors = kSensors) : wrapAt(WrapAt(boxes)) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (int i = 0; i < boxes; ++i) {
      b2BodyDef def;
      def.position.Set(static_cast<float>(i), 0);
      b2PolygonShape shape;
      shape.SetAsBox(0.5f, 0.25f);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0.4f;
      world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < sensors; ++i) {
      b2BodyDef def;
      def.position.Set(5.0f + 10.0f * i, 1.5f);
      b2PolygonShape shape;
      shape.SetAsBox(1, 1);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = true;
      fd.userData.pointer = static_cast<uintptr_t>(i + 1);
      world.CreateBody(&def)->CreateFixture(&fd);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(1, 2);
    def.fixedRotation = true;
    def.linearVelocity.Set(kRunSpeed, 0);
    ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0.4f;
    ball->CreateFixture(&fd);
    b2MassData md;
    ball->GetMassData(&md);
    md.mass = 1;
    ball->SetMassData(&md);
  }

  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) {
      touching.emplace_back(a, b);
      began.push_back(a->IsSensor() ? a : b);
    } else {
      began.push_back(nullptr);  // the ball struck the floor
    }
  }
  void EndContact(b2Contact* c) override {
    std::erase(touching, std::make_pair(c->GetFixtureA(), c->GetFixtureB()));
  }

  void Step() {
    world.Step(kStep, 8, 3);
    for (b2Fixture* f : began) {
      if (!f) {
        if (ball->GetPosition().x > wrapAt) ball->SetTransform({1, 2}, 0);
        ball->SetLinearVelocity({kRunSpeed, 0});
        ball->ApplyLinearImpulseToCenter({0, kBounce}, true);
      } else if (auto id = f->GetUserData().pointer; id > 0 && id <= kCounters) {
        ++entered[id - 1];
      }
    }
    began.clear();
    for (const auto& [a, b] : touching) {
      b2Fixture* sensor = a->IsSensor() ? a : b;
      if (auto id = sensor->GetUserData().pointer; id > 0 && id <= kCounters) ++stayed[id - 1];
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  EngineLevel level;
  for (auto _ : state) level.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame);

void BM_EnginePhysicsStep(benchmark::State& state) {
  EngineLevel level;
  for (auto _ : state) level.PhysicsStep();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_BareBox2DStep(benchmark::State& state) {
  BareLevel level;
  for (auto _ : state) level.Step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBox2DStep);

// Both worlds in the same run, step for step: the engine's frame (FixedUpdate, world step, contact
// dispatch, Update, LateUpdate for the 10 behaviours) against the bare world step.
void BM_LevelEngineVsBare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int boxes = static_cast<int>(state.range(0)), sensors = static_cast<int>(state.range(1));
  EngineLevel engineLevel(boxes, sensors);
  BareLevel bareLevel(boxes, sensors);
  Clock::duration engineTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    engineLevel.Frame();
    auto t1 = Clock::now();
    bareLevel.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / n;
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["engine_us_per_step"] = engineUs;
  state.counters["bare_us_per_step"] = bareUs;
  state.counters["ratio"] = bareUs > 0 ? engineUs / bareUs : 0;
  // Both sides must have done the same play: sensor entries per thousand steps.
  int engineEnters = 0, bareEnters = 0;
  for (const auto& o : engineLevel.rt->AllObjects()) {
    if (auto c = o->GetComponent<BenchCounter>()) engineEnters += c->entered;
  }
  for (int e : bareLevel.entered) bareEnters += e;
  state.counters["engine_enters_per_1k"] = 1000.0 * engineEnters / n;
  state.counters["bare_enters_per_1k"] = 1000.0 * bareEnters / n;
}
BENCHMARK(BM_LevelEngineVsBare)->ArgNames({"boxes", "sensors"})->Args({kBoxes, kSensors})->Args({8, 5});

}  // namespace
