#pragma once
// The player's missiles, in eleven sets (1_1, 2_1, ... 5_2), each of three behaviours: the missile
// MissaileAttack<set> on the missile's template, the launch pad MissaileCtrl<set> and the spawn point
// MissailePosition<set> on scene objects. Each behaviour is one class under eleven names; the set's row
// says what differs (the tag the pad looks for, the spawn point's field names, whether it starts loaded,
// the first missile's z).
//
// A missile waits at its spawn point until the ball strikes its pad, flies right and stops at the boss;
// the boss counts it by its layer, removes it and unloads its spawn point, which reloads after its
// countdown. A missile that misses and leaves the play area (x > 15) is removed, so its spawn point
// reloads instead of standing empty for the rest of the battle.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

struct MissaileSet {
  std::string_view label;        // "2_1"
  std::string_view tag;          // the missile's tag, by which its pad finds it
  std::string_view lastField;    // the spawn point's last-missile field
  std::string_view loadedField;  // the spawn point's loaded flag
  bool loadedAtStart;            // set 1_1 is loaded from its start step on
  bool firstAtOwnZ;              // the first missile takes the spawn point's z (else z 0)

  std::string attackName() const { return "MissaileAttack" + std::string(label); }
  std::string ctrlName() const { return "MissaileCtrl" + std::string(label); }
  std::string positionName() const { return "MissailePosition" + std::string(label); }
};

extern const std::array<MissaileSet, 11> kMissaileSets;

class MissaileAttack : public engine::Behaviour {
 public:
  static constexpr float kImpulse = 5;
  static constexpr float kPlayAreaRight = 15;  // past this a missile can no longer meet the boss

  explicit MissaileAttack(const MissaileSet& set = kMissaileSets[0]) : set_(&set) {}
  const MissaileSet& set() const { return *set_; }

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 waiting and flying, 1 at the boss

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  // Launches to the right at kImpulse / mass, from wherever it is.
  void StartMissaile();

 private:
  const MissaileSet* set_;
  level::ReportOnce lookProblem_, noBody_;
};

class MissaileCtrl : public engine::Behaviour {
 public:
  explicit MissaileCtrl(const MissaileSet& set = kMissaileSets[0]) : set_(&set) {}
  const MissaileSet& set() const { return *set_; }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  const MissaileSet* set_;
};

class MissailePosition : public engine::Behaviour {
 public:
  static constexpr float kReloadSeconds = 3;

  explicit MissailePosition(const MissaileSet& set = kMissaileSets[0]) : set_(&set) {}
  const MissaileSet& set() const { return *set_; }

  std::string Missaile;                    // the missile's template
  engine::Ref<engine::GameObject> last;    // the missile made last (its field name is the set's)
  bool loaded = false;                     // a new missile may be made (its field name is the set's)
  engine::Ref<BallCtrl5> Ball;
  float ICtime = kReloadSeconds;           // seconds left of the reload countdown
  float zero = 0;                          // the countdown ends at or below this

  void Start() override;
  void Update() override;

 private:
  void Make(float z);
  const MissaileSet* set_;
};
