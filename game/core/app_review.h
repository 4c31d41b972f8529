#pragma once
// AppReview: four buttons of the settings screen, each opening one outside link. The addresses are
// settings, so a build can point them elsewhere without a code change.

#include "engine/core/behaviour.h"

class AppReview : public engine::Behaviour {
 public:
  void AppReviewBtnAndroid();
  void AppReviewBtnIOS();
  void Facebook();
  void Youtube();
};
