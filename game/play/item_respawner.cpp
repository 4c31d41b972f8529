/*
 * Runs eight item generators from one table: the row given to the constructor selects the ball
 * flag to watch, the start placement and the refill rule. Start places the first items and finds
 * the ball; LateUpdate adds up time while the flag is set, then DoRespawn passes the flag by
 * reference to the chosen rule, which clears it once a placement was tried. Placement goes through
 * the two PlaceAt overloads into level::Place. The same rows drive registration, so field names
 * and behaviour stay together.
 */
#include "game/play/item_respawner.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"

using Start = ItemRespawner::StartItems;
using Respawn = ItemRespawner::Respawn;

// The member pointer lets classes with the same layout watch different flags: UpDouble1 waits for
// UpItem1, UpDouble2 for UpItem. A row whose start or respawn uses mark 2 or 3 needs those names
// filled in, because Describe registers a mark only when its name is not empty.
const std::array<ItemRespawner::Row, 8> ItemRespawner::kRows = {{
    {"UpItemGenerator1", "AThirdStageBossBallCtrl", &BallCtrl5::Item, "Item", "Item", {"ItemPosition1", "", ""},
     Start::AtMark1, Respawn::AtMark1},
    {"UpItemGenerator1_1", "AThirdStageBossBallCtrl", &BallCtrl5::Item1, "Item1", "Item",
     {"ItemPosition1", "", ""}, Start::AtMark1, Respawn::AtMark1},
    {"UpDouble1", "AThirdStageBossBallCtrl", &BallCtrl5::UpItem1, "UpItem1", "Item", {"ItemPosition1", "", ""},
     Start::AtMark1, Respawn::AtMark1},
    {"UpDouble2", "AThirdStageBossBallCtrl", &BallCtrl5::UpItem, "UpItem", "Item", {"ItemPosition1", "", ""},
     Start::AtMark1, Respawn::AtMark1},
    {"ItemGenerator", "AThirdStageBossBallCtrl", &BallCtrl5::Item, "Item", "Item",
     {"ItemPosition1", "ItemPosition2", "ItemPosition3"}, Start::AtMark1, Respawn::DrawA},
    {"ItemGenerator3", "AFiveStageBossBallCtrl", &BallCtrl5::Item, "Item", "Item", {"ItemPosition1", "", ""},
     Start::AtMinus5OnMark1, Respawn::AtRandomXOnMark1},
    {"ItemGenerator2", "AFourStageBossBallCtrl4", &BallCtrl5::Item, "Item", "Item",
     {"UpItemPosition1", "UpItemPosition2", "UpItemPosition3"}, Start::AtMarks1And3And1, Respawn::DrawB},
    {"UpDouble3", "AFourStageBossBallCtrl4", &BallCtrl5::UpItem, "UpItem", "UpItem",
     {"UpItemPosition1", "UpItemPosition2", "UpItemPosition3"}, Start::AtMarks1And3And1, Respawn::DrawB},
}};

// delta is kept, so a new span shorter than the time already counted brings a respawn on the next
// frame with the flag set.
void ItemRespawner::SetParameter(float newSpan, float newRatio1, float newRatio2) {
  span = newSpan;
  ratio1 = newRatio1;
  ratio2 = newRatio2;
}

void ItemRespawner::Start() {
  switch (row().start) {
    case Start::AtMark1:
      StartItem1 = PlaceAt(Mark1, 1);
      break;
    case Start::AtMinus5OnMark1:
      // Only the height comes from mark 1; x is fixed at -5.
      StartItem1 = PlaceAt(-5, Mark1, 1);
      break;
    case Start::AtMarks1And3And1:
      StartItem1 = PlaceAt(Mark1, 1);
      StartItem2 = PlaceAt(Mark3, 3);
      // Mark 1 receives a second item and mark 2 starts empty.
      StartItem3 = PlaceAt(Mark1, 1);
      break;
  }
  Ball = level::FindBall(*this);
}

void ItemRespawner::LateUpdate() {
  // The flag is read through the ball's record, which outlives the ball: a pickup just before a death
  // still brings one more item.
  if (Ball.IsNull()) return;
  // A reference to the ball's own member, not a copy, so clearing it in the respawn step resets
  // what the ball raised.
  bool& flag = (*Ball).*(row().watches);
  if (!flag) return;
  delta += engine::Time::deltaTime();
  if (delta > span) {
    // Zeroed before the draw, so a draw that places nothing waits a full span again.
    delta = 0;
    DoRespawn(flag);
  }
}

void ItemRespawner::DoRespawn(bool& flag) {
  switch (row().respawn) {
    case Respawn::AtMark1:
      PlaceAt(Mark1, 1);
      flag = false;
      break;
    case Respawn::AtRandomXOnMark1:
      // The upper bound is excluded, as in the draws: x is a whole number from -11 to -2.
      PlaceAt(static_cast<float>(engine::Random::Current().Range(-11, -1)), Mark1, 1);
      flag = false;
      break;
    case Respawn::DrawA:
      DrawA(flag);
      break;
    case Respawn::DrawB:
      DrawB(flag);
      break;
  }
}

// r = 1..10. With the default thresholds: 1-3 mark 1, 4-6 mark 3, 7-10 mark 2.
void ItemRespawner::DrawA(bool& flag) {
  float r = static_cast<float>(engine::Random::Current().Range(1, 11));
  // One branch runs per draw as long as ratio1 is below ratio2. With 7 and 5 instead, r = 6 would
  // pass both this test and the next and place two items.
  if (ratio1 >= r) {
    PlaceAt(Mark1, 1);
    flag = false;
  }
  if (r >= ratio2) {
    PlaceAt(Mark2, 2);
    flag = false;
  }
  if (r > ratio1 && r < ratio2) {
    PlaceAt(Mark3, 3);
    flag = false;
  }
}

// Two items. With the default thresholds: 1-3 marks 1 and 3, 4-6 marks 2 and 3, 7-10 marks 1 and 2;
// r equal to ratio2 places nothing and the flag stays set for another round.
void ItemRespawner::DrawB(bool& flag) {
  float r = static_cast<float>(engine::Random::Current().Range(1, 11));
  if (ratio1 >= r) {
    PlaceAt(Mark1, 1);
    PlaceAt(Mark3, 3);
    flag = false;
  }
  if (r > ratio1 && r < ratio2) {
    PlaceAt(Mark2, 2);
    PlaceAt(Mark3, 3);
    flag = false;
  }
  // No whole r can equal the default 6.6, but with ratio2 set to 7, r = 7 would match none of the
  // three tests.
  if (r > ratio2) {
    PlaceAt(Mark1, 1);
    PlaceAt(Mark2, 2);
    flag = false;
  }
}

// Takes x from the mark. A missing mark is passed on with x 0, so the warning is written in one
// place.
engine::Ref<engine::GameObject> ItemRespawner::PlaceAt(const engine::Ref<engine::GameObject>& mark, int number) {
  if (!mark) return PlaceAt(0, mark, number);
  return PlaceAt(mark->transform().position().x, mark, number);
}

engine::Ref<engine::GameObject> ItemRespawner::PlaceAt(float x, const engine::Ref<engine::GameObject>& mark,
                                                       int number) {
  if (!mark) {
    // number counts from 1 while the row's names count from 0; it serves only this message.
    engine::LogWarning(level::Who(*this) + ": mark " + std::string(row().marks[number - 1]) +
                       " missing; no item placed");
    return {};
  }
  return level::Place(*this, Item, {x, mark->transform().position().y});
}

namespace {

void Describe(engine::ClassBuilder<ItemRespawner>& c, const ItemRespawner::Row& row) {
  bool threeItems = row.start == ItemRespawner::StartItems::AtMarks1And3And1;
  bool hasDraw = row.respawn == ItemRespawner::Respawn::DrawA || row.respawn == ItemRespawner::Respawn::DrawB;
  c.Field(std::string(row.ballField), &ItemRespawner::Ball);
  c.Field(std::string(row.templateField), &ItemRespawner::Item);
  if (threeItems) {
    c.Field("StartItem1", &ItemRespawner::StartItem1);
    c.Field("StartItem2", &ItemRespawner::StartItem2);
    c.Field("StartItem3", &ItemRespawner::StartItem3);
  } else {
    // A single start item uses the same member as the first of three, but its scene name carries
    // no number.
    c.Field("StartItem", &ItemRespawner::StartItem1);
  }
  // Must keep the order of row.marks, since entry i of one names entry i of the other: for
  // ItemGenerator2, UpItemPosition2 fills Mark2.
  engine::Ref<engine::GameObject> ItemRespawner::*marks[] = {&ItemRespawner::Mark1, &ItemRespawner::Mark2,
                                                             &ItemRespawner::Mark3};
  for (size_t i = 0; i < 3; ++i) {
    if (!row.marks[i].empty()) c.Field(std::string(row.marks[i]), marks[i]);
  }
  c.Field("span", &ItemRespawner::span);
  c.Field("delta", &ItemRespawner::delta);
  if (hasDraw) {
    c.Field("ratio1", &ItemRespawner::ratio1);
    c.Field("ratio2", &ItemRespawner::ratio2);
  }
}

// kRows is defined earlier in this file, so it is initialised before this registration reads it.
[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<ItemRespawner>(ItemRespawner::kRows, &Describe);

}  // namespace
