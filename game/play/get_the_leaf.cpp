/*
 * Pays out a leaf once: contact with the ball adds each data record's GetTheLeaf amount to its own
 * StageLeaf, then the pickup destroys itself.
 */
#include "game/play/get_the_leaf.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/sound_manager.h"

void GetTheLeaf::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (other.IsNull() || other->gameObject().IsNull() || !other->gameObject()->CompareTag("Player")) return;
  auto data = DataController::Instance();
  // This handler changes the records but makes no save call.
  data->gameData().StageLeaf += data->gameData().GetTheLeaf;
  data->gameData2().StageLeaf += data->gameData2().GetTheLeaf;
  if (SoundManager::instance) SoundManager::instance->Leaf();
  engine::Destroy(gameObject());
}

PWH_REGISTER(GetTheLeaf) {}
