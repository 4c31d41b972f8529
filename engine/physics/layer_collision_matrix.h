#pragma once
// LayerCollisionMatrix: a scene's own rows of the layer matrix. While the component lives, every layer
// in `layers` meets only the layers in `meetOnly` (and no other layer, itself included unless listed);
// when it is removed with its scene the pairs it changed are put back as they were, so one scene's
// rules never leak into the next.
//
// Scene fields: layers (list of 0..31), meetOnly (list of 0..31). A layer outside 0..31 is logged and
// skipped.

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class LayerCollisionMatrix : public Behaviour {
 public:
  std::vector<int> layers;
  std::vector<int> meetOnly;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Changed {
    int a, b;
    bool ignoredBefore;
  };
  std::vector<Changed> changed_;
};

}  // namespace engine
