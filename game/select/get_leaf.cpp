/*
 * Marks the badges of one select screen from the held records. Start walks the levels in slot
 * order, passes each earned badge to Mark and comes to the boss badge last. The row given at
 * construction supplies the record, the field names and the rule for a badge that fails. Describe
 * registers the fields from the same name list that Mark uses for its warnings, so a slot number
 * means the same badge in both.
 */
#include "game/select/get_leaf.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/play/level_object.h"
#include "game/select/save_field_name.h"

namespace {
constexpr const char* kLeafLook = "Sprite/Leaf";
constexpr const char* kBossLook = "Sprite/BossClear";
// Badge slots start at 0, so -1 cannot be taken for one.
constexpr int kBossSlot = -1;
}  // namespace

void GetLeaf::Start() {
  HeldRecords records = HeldRecords::Get();
  for (int level = 1; level <= 20; ++level) {
    const int32_t* count = records.Int(row_->record, LeafCountName(*row_, level));
    LevelBadges own = BadgesOfLevel(*row_, level);
    // Only an exact count from 1 to the badge count marks anything; above it marks none.
    if (!count || *count < 1 || *count > own.count) continue;
    for (int i = 0; i < *count; ++i) {
      int slot = own.firstSlot + i;
      // This leaves the whole step: later levels and the boss badge stay unmarked too.
      if (!Mark(badges[slot], kLeafLook, slot) && row_->stopsAtBrokenBadge) return;
    }
  }
  const int32_t* boss = records.Int(row_->record, row_->bossField);
  if (boss && *boss == row_->bossValue) Mark(BossClear, kBossLook, kBossSlot);
}

bool GetLeaf::Mark(const engine::Ref<engine::GameObject>& badge, const char* sprite, int slot) {
  engine::Ref<engine::Image> image;
  if (badge) image = badge->GetComponent<engine::Image>();
  if (!image) {
    std::string field = slot == kBossSlot ? std::string("BossClear") : BadgeFieldNames(*row_)[slot];
    std::string problem = badge ? " has no Image" : badge.IsNull() ? " is not set" : "'s object is gone";
    engine::LogWarning(level::Who(*this) + ": " + field + problem +
                       (row_->stopsAtBrokenBadge ? "; the badges from here on keep the scene's look"
                                                 : "; that badge keeps the scene's look"));
    return false;
  }
  image->sprite = engine::Sprite::Load(sprite);
  return true;
}

namespace {

void Describe(engine::ClassBuilder<GetLeaf>& c, const BadgeScreen& row) {
  std::vector<std::string> names = BadgeFieldNames(row);
  // Screens of the first record register 60 names, so the last four elements of the array have no
  // field.
  for (size_t slot = 0; slot < names.size(); ++slot) c.Field(names[slot], &GetLeaf::badges, slot);
  c.Field("BossClear", &GetLeaf::BossClear);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<GetLeaf>(BadgeScreens(), &Describe);

}  // namespace
