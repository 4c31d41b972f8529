#pragma once
// DownStoneGenerator: drops a stone at its mark every `span` seconds while the world runs and the
// ball lives; its trigger zone removes whatever tagged "EndLine" enters it.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class DownStoneGenerator : public engine::Behaviour {
 public:
  std::string stone;  // the stone template path ("Prefabs/...")
  float span = 0;
  float delta = 0;
  engine::Ref<engine::GameObject> DropPosition;
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  level::ReportOnce missingMark_;
};
