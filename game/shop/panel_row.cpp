/*
 * Makes a row of panels from a list of skin ids and repaints tagged images inside a panel. LayOut
 * names a panel after its skin before it calls typed, so the callback can rely on the name, and a
 * caller can later match panels to its data by it.
 */
#include "game/shop/panel_row.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace panels {

void LayOut(std::string_view who, const engine::Ref<engine::GameObject>& parent, const RowLayout& layout,
            const std::vector<std::string>& skins,
            const std::function<void(const engine::Ref<engine::GameObject>&, const std::string&)>& typed) {
  if (!parent) {
    // An empty list needs no parent, so only a list with entries makes a missing one an error.
    if (!skins.empty()) engine::LogError(std::string(who) + ": the panels' parent is not set; no panel is made");
    return;
  }
  // Counts the panels made, not the entries read, so a failed one leaves no gap: with firstX 100
  // and stepX 50, if the second of three fails, the third stands at 150.
  float i = 0;
  for (const std::string& skin : skins) {
    // Loaded anew for each entry; a missing template is logged by Instantiate and gives no panel.
    auto panel = engine::Instantiate(layout.templatePath, std::nullopt, parent);
    if (!panel) continue;
    if (auto rect = panel->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition = {layout.firstX + layout.stepX * i, layout.y};
    } else {
      engine::LogError(std::string(who) + ": '" + std::string(layout.templatePath) +
                       "' has no RectTransform; the panel keeps its place");
    }
    i += 1;
    panel->SetName(skin);
    typed(panel, skin);
  }
}

std::vector<engine::Ref<engine::Image>> ImagesTagged(const engine::Ref<engine::GameObject>& panel,
                                                     std::string_view tag) {
  std::vector<engine::Ref<engine::Image>> tagged;
  for (const auto& image : panel->GetComponentsInChildren<engine::Image>()) {
    if (image->gameObject()->CompareTag(tag)) tagged.push_back(image);
  }
  return tagged;
}

void SetSprite(const engine::Ref<engine::GameObject>& panel, std::string_view tag, std::string_view sprite) {
  // Every image with the tag gets the sprite, and a panel with no such image is left unchanged.
  for (const auto& image : ImagesTagged(panel, tag)) image->sprite = engine::Sprite::Load(sprite);
}

}  // namespace panels
