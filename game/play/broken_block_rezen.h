#pragma once
// The block respawners BrokenBlockRezen, BrokenBlockRezen2 and BrokenBlockRezen3: one class under
// three names. The ball passing through the zone starts a count; `span` seconds later a new crumbling
// block appears at the respawner. It never looks for the old block.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class BrokenBlockRezen : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view countingField;  // BorkenBlock1, BorkenBlock2 or BorkenBlock3
  };
  static const std::array<Row, 3> kRows;

  explicit BrokenBlockRezen(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  std::string BrokenBlock;  // the block template path ("Prefabs/...")
  float span = 0;
  float delta = 0;
  bool counting = false;  // registered under the row's name
  engine::Ref<engine::GameObject> BrokenBlockUpdate;

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  const Row* row_;
};
