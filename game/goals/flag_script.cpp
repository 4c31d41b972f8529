/*
 * Finds the flag's scene objects at start and, when the ball arrives, runs the clear as a chain of
 * steps. Each step returns false to stop those after it, so their order decides what has already
 * changed when the chain breaks. The steps work directly on the two shared save records, reaching
 * the level's own fields through the pointers in LevelFields. The row given at construction
 * chooses the lookups, the award table and the early clear flag.
 */
#include "game/goals/flag_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/play/clear_particle.h"

// The ball is looked up last, so an early return leaves Ball empty and a later clear stops in
// HaltBall.
void FlagScript::Start() {
  Canvas = engine::Runtime::Current().FindWithTag("Canvas");
  for (int i = 1; i <= 4; ++i) {
    if (!FillIfEmpty(PanelField(i), "ClearPanel" + std::to_string(i))) return;
  }
  if (row_->leaves >= 4 && !FillPanel5()) return;
  if (row_->leaves >= 5 && !FillIfEmpty(Panel6, "ClearPanel6")) return;
  if (!FillLeafPlus()) return;
  if (!FillIfEmpty(AlreadyLeafPlus, "AlreadyLeafPlus")) return;
  auto player = engine::Runtime::Current().FindWithTag("Player");
  if (!player) {
    Report("no object tagged \"Player\": the flag has no ball to halt");
    return;
  }
  Ball = player->GetComponent<BallCtrl5>();
  if (!Ball) Report("the object tagged \"Player\" has no BallCtrl5");
}

engine::Ref<engine::GameObject>& FlagScript::PanelField(int index) {
  switch (index) {
    case 1:
      return Panel1;
    case 2:
      return Panel2;
    case 3:
      return Panel3;
    case 4:
      return Panel4;
    case 5:
      return Panel5;
    default:
      return Panel6;
  }
}

// True means the lookup could be made, not that it found anything: a missing child is logged,
// leaves the field empty and lets Start go on.
bool FlagScript::FindOnCanvas(engine::Ref<engine::GameObject>& field, const std::string& name) {
  if (!Canvas) {
    Report("no object tagged \"Canvas\" to find \"" + name + "\" in; the start step stops here");
    return false;
  }
  field = Canvas->FindChild(name);
  if (!field) Report("the canvas has no child \"" + name + "\"");
  return true;
}

bool FlagScript::FillIfEmpty(engine::Ref<engine::GameObject>& field, const std::string& name) {
  return field ? true : FindOnCanvas(field, name);
}

bool FlagScript::FillPanel5() {
  switch (row_->panel5) {
    case Panel5Lookup::IfEmpty:
      return FillIfEmpty(Panel5, "ClearPanel5");
    case Panel5Lookup::Always:
      return FindOnCanvas(Panel5, "ClearPanel5");
    case Panel5Lookup::IfLeafPlusEmptyToo:
      // Reads LeafPlus as the scene preset it, so this has to run before FillLeafPlus, which would
      // fill it and suppress this lookup.
      return (LeafPlus || Panel5) ? true : FindOnCanvas(Panel5, "ClearPanel5");
  }
  return true;
}

bool FlagScript::FillLeafPlus() {
  switch (row_->leafPlus) {
    case LeafPlusLookup::IfEmpty:
      return FillIfEmpty(LeafPlus, "LeafPlus");
    case LeafPlusLookup::Always:
      return FindOnCanvas(LeafPlus, "LeafPlus");
    case LeafPlusLookup::AlsoIfAlreadyLeafPlusEmpty:
      if (!FillIfEmpty(LeafPlus, "LeafPlus")) return false;
      // Start fills AlreadyLeafPlus only after this, so the test sees the scene's preset and not a
      // looked-up object.
      return AlreadyLeafPlus ? true : FindOnCanvas(LeafPlus, "LeafPlus");
  }
  return true;
}

void FlagScript::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  // Only the ball wins the level: a stone or an item falling through the flag must neither freeze the
  // ball for good nor count a clear.
  auto entering = other ? other->gameObject() : engine::Ref<engine::GameObject>{};
  if (!entering || entering->tag() != "Player") return;

  auto data = DataController::Instance();
  GameData& first = data->gameData();
  GameData2& second = data->gameData2();
  LevelFields fields = FieldsOf(row_->level(), first, second);
  // Checked before any step runs, so a level without save fields leaves the ball and the records
  // untouched.
  if (!fields.clear || !fields.leafCount || !fields.eleven) {
    Report("the save records have no fields for this level");
    return;
  }

  if (!HaltBall()) return;
  if (!CountClear(first)) return;
  if (!PlayClearEffect()) return;
  // Set ahead of the bonus and the award, so it stands even when the award ends the clear, as
  // three leaves on a best of 3 does in the plain table.
  if (row_->clearsEarly) *fields.clear = 1;
  if (!PayElevenBonus(first, fields)) return;
  if (!ShowPanelAndAward(first, second, fields)) return;
  *fields.clear = 1;
  data->SaveGameData();
}

bool FlagScript::HaltBall() {
  if (!Ball || !Ball->rigid) {
    Report("no ball to halt; the clear stops here");
    return false;
  }
  Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  // BallCtrl5::FixedUpdate steers and jumps only while key is true.
  Ball->key = false;
  Ball->Stop = true;
  Ball->rigid->SetVelocity({0, 0});
  Ball->rigid->SetGravityScale(2);
  return true;
}

bool FlagScript::CountClear(GameData& first) {
  first.ClearData += 1;
  // Exactly 5: a counter stored above 5 never shows the advertisement again.
  if (first.ClearData != 5) return true;
  // The reset comes before the service check: a count of 4 becomes 5 and is stored as 0 even if
  // the clear then stops here.
  first.ClearData = 0;
  if (!AdsManager::instance) {
    Report("no advertising service for the interstitial; the clear stops here");
    return false;
  }
  AdsManager::instance->ShowinterstitialView();
  return true;
}

bool FlagScript::PlayClearEffect() {
  if (!ClearParticle::Instance) {
    Report("no clear effect in the scene; the clear stops here");
    return false;
  }
  ClearParticle::Instance->partCle();
  return true;
}

bool FlagScript::PayElevenBonus(GameData& first, const LevelFields& fields) {
  if (first.SelectElevenChar != 1) return true;
  // 0 means the bonus is unpaid and 1 that it was paid; a different value neither pays nor shows a
  // notice.
  if (*fields.eleven == 0) {
    first.Leaf += 1;
    *fields.eleven += 1;
    if (!Show(LeafPlus, "LeafPlus")) return false;
    // Saved at once because the award step can still end the clear before the final save.
    DataController::Instance()->SaveGameData();
  } else if (*fields.eleven == 1) {
    if (!Show(AlreadyLeafPlus, "AlreadyLeafPlus")) return false;
  }
  return true;
}

bool FlagScript::ShowPanelAndAward(GameData& first, GameData2& second, const LevelFields& fields) {
  const AwardTable& table = row_->awardTable();
  // The run's leaf count is read from whichever of the two records holds this level.
  int c = row_->level().onSecondRecord() ? second.StageLeaf : first.StageLeaf;
  if (c < 0) {
    Report("StageLeaf is " + std::to_string(c) + ": no clear panel");
    return false;
  }
  // More pickups than the level holds would leave the ball frozen with no panel and no way on.
  if (c > table.leaves) {
    Report("StageLeaf " + std::to_string(c) + " is above the level's " + std::to_string(table.leaves) +
           " leaves; counted as " + std::to_string(table.leaves));
    c = table.leaves;
  }
  // Shown before the award is looked up, so a clear that pays nothing or ends still has its panel;
  // three leaves show Panel4.
  if (!Show(PanelField(c + 1), ("Panel" + std::to_string(c + 1)).c_str())) return false;
  AwardCell award = AwardFor(table, c, *fields.leafCount);
  if (award.outcome == AwardCell::kEnd) return false;
  if (award.outcome == AwardCell::kPay) {
    // The balance grows by `add`, but the best count is replaced by `best`. Four leaves on a best
    // of 1 in the five-leaf tables add 4 to the balance and store 5.
    first.Leaf += award.add;
    *fields.leafCount = award.best;
  }
  return true;
}

bool FlagScript::Show(const engine::Ref<engine::GameObject>& object, const char* what) {
  if (!object) {
    Report(std::string("no ") + what + " to show; the clear stops here");
    return false;
  }
  object->SetActive(true);
  return true;
}

void FlagScript::Report(const std::string& message) const {
  engine::LogWarning("FlagScript" + std::to_string(row_->number) + ": " + message);
}
