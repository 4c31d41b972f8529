// The first level (StartMap1_1, the shipped assets, headless) framed through the engine, beside a bare
// Box2D world of the same bodies stepped at the engine's physics rate: the engine steps 0.02 s in five
// of six 60 fps frames, and so does the bare world, so both columns are a cost per 60 fps frame. The
// bare world holds the level's colliders (the ball's dynamic circle, the static ground and platforms,
// the sensors of the leaves, the goal and the kill zone) and bounces the ball the way the ball does
// (velocity zeroed, then the bounce impulse) from a contact listener.
//
// The level runs as shipped and with its platforms (the objects tagged "Ground") repeated 10 and 100
// times, the copies side by side beyond the level's end where the ball never goes. How much a frame
// grows per added static object is the per-object cost, the engine's beside Box2D's.
//
// Targets: a level frame at most 2x the bare frame, and the cost of an added static object at most 2x
// Box2D's, at each size. All six worlds run in one loop, interleaved batch by batch so they see the same
// machine; each figure is the median over batches of the mean per frame, so a busy machine's pauses
// fall out.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/resources.h"
#include "game/play/ball_ctrl5.h"
#include "targets.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBatch = 60;  // frames per timed batch: a second of play
constexpr double kCopySpacing = 100;  // metres between copies of the platforms, beyond the level's end

fs::path ShippedAssets() { return engine::DefaultAssetsDir(); }

// An assets layer whose StartMap1_1 has each platform `repeat` times.
void WriteRepeatedLevel(const fs::path& layer, int repeat) {
  std::ifstream in(ShippedAssets() / "scenes" / "StartMap1_1.json");
  engine::Json scene = engine::Json::parse(in);
  engine::Json copies = engine::Json::array();
  for (const auto& object : scene["objects"]) {
    if (object.value("tag", "") != "Ground") continue;
    for (int k = 1; k < repeat; ++k) {
      engine::Json copy = object;
      copy["name"] = object["name"].get<std::string>() + " (" + std::to_string(k) + ")";
      copy["position"][0] = object["position"][0].get<double>() + kCopySpacing * k;
      copies.push_back(copy);
    }
  }
  for (auto& copy : copies) scene["objects"].push_back(std::move(copy));
  fs::create_directories(layer / "scenes");
  std::ofstream(layer / "scenes" / "StartMap1_1.json") << scene.dump(1);
}

struct EngineLevel {
  fs::path dir;
  std::unique_ptr<engine::Runtime> rt;
  engine::Ref<BallCtrl5> ball;
  std::string problem;

  explicit EngineLevel(int repeat)
      : dir(fs::temp_directory_path() / ("pwh_level_bench_" + std::to_string(repeat))) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    engine::RuntimeConfig config;
    config.assetDirs = {ShippedAssets()};
    if (repeat > 1) {
      WriteRepeatedLevel(dir / "assets", repeat);
      config.assetDirs.push_back(dir / "assets");
    }
    config.dataDir = dir / "data";
    rt = std::make_unique<engine::Runtime>(config);
    // As a player reaches it: the start scene makes the kept services, then the level is opened.
    rt->LoadSceneNow("Start");
    rt->StepFrames(10);
    rt->LoadSceneNow("StartMap1_1");
    rt->StepFrames(2);
    if (auto player = rt->FindWithTag("Player")) ball = player->GetComponent<BallCtrl5>();
    if (!ball) problem = "no ball in the level";
  }
  ~EngineLevel() {
    ball.Reset();
    rt.reset();
    fs::remove_all(dir);
  }
};

struct BareLevel : b2ContactListener {
  b2World world{b2Vec2(0.0f, -9.81f)};
  b2Body* ball = nullptr;
  float bounce = 0;
  bool struck = false;
  int statics = 0;
  double accumulator = 0;

  // The same bodies as the loaded scene: read from its colliders.
  explicit BareLevel(engine::Runtime& rt) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (const auto& o : rt.AllObjects()) {
      if (o->CompareTag("Player") || !o->activeInHierarchy()) continue;
      b2BodyDef def;
      engine::Vec3 p = o->transform().position();
      def.position.Set(p.x, p.y);
      b2FixtureDef fd;
      b2PolygonShape box;
      b2CircleShape circle;
      if (auto c = o->GetComponent<engine::BoxCollider2D>()) {
        box.SetAsBox(c->size().x / 2, c->size().y / 2, {c->offset().x, c->offset().y}, 0);
        fd.shape = &box;
        fd.isSensor = c->isTrigger();
      } else if (auto r = o->GetComponent<engine::CircleCollider2D>()) {
        circle.m_radius = r->radius();
        circle.m_p.Set(r->offset().x, r->offset().y);
        fd.shape = &circle;
        fd.isSensor = r->isTrigger();
      } else {
        continue;
      }
      world.CreateBody(&def)->CreateFixture(&fd);
      ++statics;
    }
    auto player = rt.FindWithTag("Player");
    auto rb = player->GetComponent<engine::Rigidbody2D>();
    bounce = player->GetComponent<BallCtrl5>()->bounce;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(player->transform().position().x, player->transform().position().y);
    def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
    def.fixedRotation = true;
    def.gravityScale = rb->gravityScale();
    ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = player->GetComponent<engine::CircleCollider2D>()->radius();
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    ball->CreateFixture(&fd);
    b2MassData md;
    ball->GetMassData(&md);
    md.mass = rb->mass();
    ball->SetMassData(&md);
  }
  void BeginContact(b2Contact* c) override {
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) struck = true;
  }
  void Step() {
    world.Step(0.02f, 8, 3);
    if (struck) {
      ball->SetLinearVelocity({0, 0});
      ball->ApplyLinearImpulseToCenter({0, bounce}, true);
      struck = false;
    }
  }
  // What the engine's frame asks of physics: as many 0.02 s steps as the 1/60 s frame allows.
  void Frame() {
    accumulator += 1.0 / 60;
    while (accumulator + 1e-9 >= 0.02) {
      accumulator -= 0.02;
      Step();
    }
  }
};

struct Variant {
  int repeat;
  EngineLevel engine;
  std::unique_ptr<BareLevel> bare;  // once the level has its ball
  std::vector<double> engineBatches, bareBatches;  // microseconds per frame
  explicit Variant(int r) : repeat(r), engine(r) {
    if (engine.problem.empty()) bare = std::make_unique<BareLevel>(*engine.rt);
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_StartMap1_1FrameVsBareBox2D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::string errors;  // the setup's, shown if the level does not come up
  auto previousSink = engine::SetLogSink([&errors](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.append(text).append("\n");
  });
  std::vector<std::unique_ptr<Variant>> variants;
  for (int r : {1, 10, 100}) variants.push_back(std::make_unique<Variant>(r));
  for (const auto& v : variants) {
    if (!v->engine.problem.empty()) {
      engine::SetLogSink(previousSink);
      std::fprintf(stderr, "%s", errors.c_str());
      state.SkipWithError(v->engine.problem.c_str());
      return;
    }
  }
  auto perFrameUs = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / kBatch; };
  for (auto _ : state) {
    for (auto& v : variants) {
      auto t0 = Clock::now();
      for (int i = 0; i < kBatch; ++i) v->engine.rt->Step();
      auto t1 = Clock::now();
      for (int i = 0; i < kBatch; ++i) v->bare->Frame();
      auto t2 = Clock::now();
      v->engineBatches.push_back(perFrameUs(t1 - t0));
      v->bareBatches.push_back(perFrameUs(t2 - t1));
    }
  }
  for (const auto& v : variants) {
    if (!v->engine.ball) state.SkipWithError("the ball left play during the run");
  }
  engine::SetLogSink(previousSink);

  const Variant& base = *variants[0];
  const double baseEngine = Median(base.engineBatches), baseBare = Median(base.bareBatches);
  for (const auto& v : variants) {
    const std::string x = std::to_string(v->repeat) + "x";
    const double frame = Median(v->engineBatches), bare = Median(v->bareBatches);
    state.counters["frame_us_" + x] = frame;
    state.counters["bare_us_" + x] = bare;
    bench::Target("StartMap1_1 frame / bare Box2D frame, platforms " + x, frame / bare, 2);
    if (v.get() == &base) continue;
    const double added = v->bare->statics - base.bare->statics;
    const double engineNs = (frame - baseEngine) * 1000 / added, bareNs = (bare - baseBare) * 1000 / added;
    state.counters["static_ns_" + x] = engineNs;
    state.counters["bare_static_ns_" + x] = bareNs;
    bench::Target("added static object / Box2D's, platforms " + x + " (" + std::to_string(int(added)) + " added)",
                  engineNs / bareNs, 2);
  }
}
BENCHMARK(BM_StartMap1_1FrameVsBareBox2D)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
