// A frame of the first level (StartMap1_1, the shipped assets, headless) with the ball bouncing in play,
// beside a bare Box2D world built from the same scene's colliders: the ball's dynamic circle, the
// static ground and platforms, and the sensors of the leaves and the kill zone. The bare world bounces
// the ball the way the ball does (velocity zeroed, then the bounce impulse) from a contact listener.
// The target for a level frame is under 167 microseconds (1% of a 60 fps frame).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/ads_manager.h"
#include "game/core/sound_manager.h"
#include "game/play/ball_ctrl5.h"

namespace {

struct EngineLevel {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "pwh_level_bench";
  std::unique_ptr<engine::Runtime> rt;
  engine::LogSink previousSink;
  engine::Ref<BallCtrl5> ball;

  EngineLevel() {
    previousSink = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::RuntimeConfig config;
    config.assetDirs = {engine::DefaultAssetsDir()};
    config.dataDir = dataDir;
    rt = std::make_unique<engine::Runtime>(config);
    // The kept services a level finds when the game reaches it.
    auto sound = rt->CreateObject("SoundManager");
    auto effects = rt->CreateObject("Effects", sound);
    auto music = rt->CreateObject("Music", sound);
    auto manager = Create<SoundManager>(sound);
    manager->myAudio = effects->AddComponent<engine::AudioSource>();
    manager->BGMAudio = music->AddComponent<engine::AudioSource>();
    rt->CreateObject("AdsManager")->AddComponent<AdsManager>();
    rt->Step();
    rt->LoadSceneNow("StartMap1_1");
    rt->Step();
    ball = rt->FindWithTag("Player")->GetComponent<BallCtrl5>();
  }
  template <class T>
  static engine::Ref<T> Create(const engine::Ref<engine::GameObject>& o) {
    return o->AddComponent<T>();
  }
  ~EngineLevel() {
    ball.Reset();
    rt.reset();
    std::filesystem::remove_all(dataDir);
    engine::SetLogSink(previousSink);
  }
};

struct BareLevel : b2ContactListener {
  b2World world{b2Vec2(0.0f, -9.81f)};
  b2Body* ball = nullptr;
  float bounce = 0;
  bool struck = false;

  // The same bodies as the loaded scene: read from its colliders.
  explicit BareLevel(engine::Runtime& rt) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (const auto& o : rt.AllObjects()) {
      if (o->CompareTag("Player")) continue;
      b2BodyDef def;
      engine::Vec3 p = o->transform().position();
      def.position.Set(p.x, p.y);
      b2FixtureDef fd;
      b2PolygonShape box;
      b2CircleShape circle;
      if (auto c = o->GetComponent<engine::BoxCollider2D>()) {
        box.SetAsBox(c->size().x / 2, c->size().y / 2);
        fd.shape = &box;
        fd.isSensor = c->isTrigger();
      } else if (auto r = o->GetComponent<engine::CircleCollider2D>()) {
        circle.m_radius = r->radius();
        fd.shape = &circle;
        fd.isSensor = r->isTrigger();
      } else {
        continue;
      }
      world.CreateBody(&def)->CreateFixture(&fd);
    }
    auto player = rt.FindWithTag("Player");
    auto rb = player->GetComponent<engine::Rigidbody2D>();
    bounce = player->GetComponent<BallCtrl5>()->bounce;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(player->transform().position().x, player->transform().position().y);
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
};

// One level frame (60 fps: a physics step in most frames) against one bare step of the same bodies.
void BM_StartMap1_1FrameVsBareBox2D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EngineLevel level;
  BareLevel bare(*level.rt);
  Clock::duration engineTime{}, bareTime{};
  int64_t frames = 0, steps = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    level.rt->Step();
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
    ++frames;
    ++steps;
  }
  if (!level.ball) state.SkipWithError("the ball left play during the run");
  double frameUs = std::chrono::duration<double, std::micro>(engineTime).count() / double(frames);
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / double(steps);
  state.counters["level_frame_us"] = frameUs;
  state.counters["bare_step_us"] = bareUs;
  state.counters["ratio"] = bareUs > 0 ? frameUs / bareUs : 0;
  state.counters["target_us"] = 167;
}
BENCHMARK(BM_StartMap1_1FrameVsBareBox2D);

}  // namespace
