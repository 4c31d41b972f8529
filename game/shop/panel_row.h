#pragma once
// What the shop and the selection screen share: a row of panels made from a template under a parent,
// and the panel images told apart by the tag of their object.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace panels {

struct RowLayout {
  std::string_view templatePath;  // "Prefabs/CharPanel"
  float firstX, stepX, y;         // anchored position of panel i: (firstX + stepX * i, y)
};

// One panel per skin id, left to right, as children of `parent`, each named after its skin id;
// `typed(panel, skin)` hands the skin id to the panel's button behaviour. A missing template or parent
// is logged by `who` and makes no panel.
void LayOut(std::string_view who, const engine::Ref<engine::GameObject>& parent, const RowLayout& layout,
            const std::vector<std::string>& skins,
            const std::function<void(const engine::Ref<engine::GameObject>&, const std::string&)>& typed);

// The images on the panel and its shown descendants whose object carries this tag.
std::vector<engine::Ref<engine::Image>> ImagesTagged(const engine::Ref<engine::GameObject>& panel,
                                                     std::string_view tag);

// Sets that sprite, loaded by path now, on each image tagged `tag`.
void SetSprite(const engine::Ref<engine::GameObject>& panel, std::string_view tag, std::string_view sprite);

// The last entry whose Type is `name`, or null.
template <class Entry>
const Entry* LastEntryNamed(const std::vector<Entry>& entries, const std::string& name) {
  const Entry* found = nullptr;
  for (const Entry& e : entries) {
    if (e.Type == name) found = &e;
  }
  return found;
}

}  // namespace panels
