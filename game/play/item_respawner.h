#pragma once
// The item respawners: one class under eight names. Each places its start items, then watches one of
// the ball's item flags; while the flag is set it counts frame time, and once the count passes `span`
// it puts new items at its marks (some by a random draw) and clears the flag. The rows of kRows say
// which flag, which marks and which draw; the scene field names follow the row.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class ItemRespawner : public engine::Behaviour {
 public:
  enum class StartItems { AtMark1, AtMinus5OnMark1, AtMarks1And3And1 };
  enum class Respawn { AtMark1, AtRandomXOnMark1, DrawA, DrawB };

  struct Row {
    std::string_view name;
    std::string_view ballField;      // the scene/dump name of the ball field
    bool BallCtrl5::*watches;
    std::string_view watchedName;
    std::string_view templateField;  // "Item" or "UpItem"
    std::array<std::string_view, 3> marks;  // empty names past the class's marks
    StartItems start;
    Respawn respawn;
  };
  static const std::array<Row, 8> kRows;

  explicit ItemRespawner(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  // Fields in the order the family declares them.
  engine::Ref<BallCtrl5> Ball;
  std::string Item;  // the item template path ("Prefabs/...")
  engine::Ref<engine::GameObject> StartItem1, StartItem2, StartItem3;  // kept, not read again
  engine::Ref<engine::GameObject> Mark1, Mark2, Mark3;
  float span = 0;
  float delta = 0;
  float ratio1 = 3.3f;
  float ratio2 = 6.6f;

  // Meant for ItemGenerator, ItemGenerator2 and UpDouble3, the classes with a draw.
  void SetParameter(float newSpan, float newRatio1, float newRatio2);

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> PlaceAt(const engine::Ref<engine::GameObject>& mark, int number);
  engine::Ref<engine::GameObject> PlaceAt(float x, const engine::Ref<engine::GameObject>& mark, int number);
  void DoRespawn(bool& flag);
  void DrawA(bool& flag);
  void DrawB(bool& flag);

  const Row* row_;
};
