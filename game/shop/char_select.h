#pragma once
// CharSelect: the shop's way out, to the selection screen "CharSelect" or to the reward screen
// "LeafStore". Each handler plays the click sound and, through the overlay, the back sound.

#include "engine/core/behaviour.h"

class CharSelect : public engine::Behaviour {
 public:
  void GoSelect();          // with the shop music
  void NOSoundSelect();     // the music plays on
  void GoLeafStore();       // with the shop music
  void NOSoundLeafStore();  // the music plays on
};
