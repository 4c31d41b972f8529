#pragma once
// The chance bonuses Character10, Character12 and Character17: one class under three names, sitting on
// those characters' level balls. When the ball touches the goal flag (tag "Flag") it draws r from 1 to
// 99; at or under the row's threshold it adds the bonus to the balance, shows its effect object and
// saves both records. Every contact with a flag draws anew.
//
// The effect is the child of the level's "Particle" object named in the row, unless the template set
// it. A missing effect is reported once, at the first paid draw; the bonus is paid and saved all the same.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

class CharacterBonus : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;         // "Character10"
    std::string_view effectField;  // the effect object's field, also its child's name under "Particle"
    int threshold;                 // paid when r <= threshold
    int32_t amount;
    int32_t GameData::*balance;
    std::string_view logLine;      // written on every contact with a flag, before the draw; may be empty
  };
  static const std::array<Row, 3> kRows;

  explicit CharacterBonus(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  engine::Ref<engine::GameObject> effect;    // LeafPlus1, GoldLeafPlus or LeafPlus2
  engine::Ref<engine::GameObject> Particle;  // the level's "Particle" object

  void Start() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  const Row* row_;
  bool effectReported_ = false;
};
