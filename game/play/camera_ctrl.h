#pragma once
// CameraCtrl: the level camera follows the ball inside the box of its four marks and stays put once the
// ball is gone.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class CameraCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> farLeft, farRight, farHigh, farLow;

  void Start() override;
  void Update() override;

 private:
  bool marksReported_ = false;
};
