#pragma once
// The gate buttons Button and Button1..Button4: one class under five names, each driving the gate of
// the same number. The ball landing on the solid button presses it (the button turns pass-through and
// opens its gate); the ball next entering the pass-through button raises it and closes the gate. The
// contact that carries over a switch (the ball still overlapping the changed collider) is no entry.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/bar.h"
#include "game/play/level_object.h"

class Button : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view gateObject;  // found by name
    std::string_view gateClass;
  };
  static const std::array<Row, 5> kRows;

  explicit Button(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 raised, 1 pressed
  engine::Ref<engine::Collider2D> Collider;
  engine::Ref<Bar> bar;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  bool CarriedOver() const;
  void Switched();

  const Row* row_;
  bool switched_ = false;
  uint64_t switchedAt_ = 0;  // the physics step of the last switch
  level::ReportOnce lookProblem_;
};
