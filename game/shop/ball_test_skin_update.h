#pragma once
// BallTestSkinUpdate: the preview scene's spawner. At creation it makes the preview ball of the first
// character whose preview flag is set, as a child of the start mark; with no flag set the scene has no
// ball (the shop's own preview button, StoreData::Test1, sets none).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class BallTestSkinUpdate : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> StartPosition;

  void Awake() override { StartP(); }
  void StartP();
};
