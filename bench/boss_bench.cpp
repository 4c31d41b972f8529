// A frame of the tenth boss battle (StartMap10_Boss, the shipped assets, headless) with every spawner
// firing, the ball bouncing on its pad and launching missiles, beside a bare Box2D world built from the
// same scene's colliders after a few seconds of play (the ball and the missiles dynamic, the shots,
// floor, walls, pad and boss static). The ball and the boss are kept alive so the battle never ends.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/resources.h"
#include "game/boss/boss.h"
#include "game/core/ads_manager.h"
#include "game/core/sound_manager.h"
#include "game/play/ball_ctrl5.h"

namespace {

struct EngineBoss {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "pwh_boss_bench";
  std::unique_ptr<engine::Runtime> rt;
  engine::LogSink previousSink;
  engine::Ref<BallCtrl5> ball;
  engine::Ref<Boss> boss;

  EngineBoss() {
    previousSink = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::RuntimeConfig config;
    config.assetDirs = {engine::DefaultAssetsDir()};
    config.dataDir = dataDir;
    rt = std::make_unique<engine::Runtime>(config);
    auto sound = rt->CreateObject("SoundManager");
    auto manager = sound->AddComponent<SoundManager>();
    manager->myAudio = rt->CreateObject("Effects", sound)->AddComponent<engine::AudioSource>();
    manager->BGMAudio = rt->CreateObject("Music", sound)->AddComponent<engine::AudioSource>();
    rt->CreateObject("AdsManager")->AddComponent<AdsManager>();
    rt->Step();
    rt->LoadSceneNow("StartMap10_Boss");
    rt->Step();
    ball = rt->FindWithTag("Player")->GetComponent<BallCtrl5>();
    boss = rt->FindWithTag("Boss")->GetComponent<Boss>();
    for (int i = 0; i < 60 * 9; ++i) Frame();  // every spawner has fired at least once
  }
  void Frame() {
    ball->Hp = 1000;  // no heart is lost at that count, so the battle runs on
    boss->Bosshp = 1000;
    rt->Step();
  }
  ~EngineBoss() {
    ball.Reset();
    boss.Reset();
    rt.reset();
    std::filesystem::remove_all(dataDir);
    engine::SetLogSink(previousSink);
  }
};

struct BareBoss {
  b2World world{b2Vec2(0.0f, -9.81f)};
  int bodies = 0;

  explicit BareBoss(engine::Runtime& rt) {
    world.SetAllowSleeping(false);
    for (const auto& o : rt.AllObjects()) {
      b2BodyDef def;
      engine::Vec3 p = o->transform().position();
      def.position.Set(p.x, p.y);
      auto rb = o->GetComponent<engine::Rigidbody2D>();
      if (rb) {
        def.type = b2_dynamicBody;
        def.gravityScale = rb->gravityScale();
        def.fixedRotation = true;
        def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
      }
      b2FixtureDef fd;
      fd.density = 1;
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
      ++bodies;
    }
  }
  void Step() { world.Step(0.02f, 8, 3); }
};

void BM_StartMap10_BossFrameVsBareBox2D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EngineBoss battle;
  BareBoss bare(*battle.rt);
  Clock::duration engineTime{}, bareTime{};
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    battle.Frame();
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
    ++frames;
  }
  if (!battle.ball) state.SkipWithError("the ball left play during the run");
  double frameUs = std::chrono::duration<double, std::micro>(engineTime).count() / double(frames);
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / double(frames);
  state.counters["boss_frame_us"] = frameUs;
  state.counters["bare_step_us"] = bareUs;
  state.counters["ratio"] = bareUs > 0 ? frameUs / bareUs : 0;
  state.counters["bodies"] = bare.bodies;
}
BENCHMARK(BM_StartMap10_BossFrameVsBareBox2D);

}  // namespace
