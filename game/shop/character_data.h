#pragma once
// CharacterData: the selection screen ("CharSelect"). Each time it is switched on it lays out one panel
// per entry of the character catalogue (so a second switch-on adds a second row over the first) and
// draws each panel's picture, description and state: locked, selectable or picked. A select handler
// makes an owned character the only selected one; the choice stays in memory until the next save made
// anywhere in the game. It is also the one place that sets the time scale back to 1.
//
// The eighteen select handlers (Select for character 0, Select1 .. Select17) are one step registered
// once per roster row.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace roster {
struct Character;
}

class CharacterData : public engine::Behaviour {
 public:
  // The selection screen of the running scene; reads as gone once its object is removed.
  static engine::Ref<CharacterData> Instance;

  engine::Ref<engine::GameObject> Characters;      // parent of the panels
  engine::Ref<engine::GameObject> Selectfailed;    // "not owned"
  engine::Ref<engine::GameObject> SelectCharacter;  // "selected"

  void Awake() override;     // time scale 1
  void OnEnable() override;  // Panel
  void Start() override;     // Instance
  void OnDestroy() override;

  void Panel();         // layout, then a redraw
  void PurchaseInfo();  // redraw of every shown panel from the owned and selected flags
  void OK();            // hides both notices
  void Gostore();       // back to the shop

  // The select handler of one character; asks for a redraw 0.2 s later on every path.
  void Select(const roster::Character& character);

  // The select handler's name for a character: "Select", "Select1" .. "Select17".
  static std::string SelectName(int number);
};
