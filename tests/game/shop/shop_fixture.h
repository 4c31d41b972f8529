#pragma once
// The shop screens over the game's own assets and services (the start scene's sound, overlay and ads),
// with the test's folder layered on top for catalogues and scenes of its own. Handlers are reached the
// way the scene reaches them: by their registered names, or by clicking the bound buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/menu_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_button.h"
#include "game/shop/character_data.h"
#include "game/shop/store_data.h"

namespace shoptest {

class ShopFixture : public navtest::MenuFixture {
 public:
  ShopFixture() {
    // The menu fixture stands in an empty "Store"; these tests want the real one.
    std::filesystem::remove(h.assetsDir() / "scenes" / "Store.json");
  }

  // Calls a registered handler of the behaviour on `path` by name; false when it has no such name.
  template <class T>
  bool Call(const std::string& path, const std::string& method) {
    auto target = h.Get<T>(path);
    EXPECT_TRUE(target) << path;
    return target && target->CallMethod(method);
  }
  bool Shop(const std::string& method) { return Call<StoreData>("StoreData", method); }

  void Click(const std::string& path) {
    auto object = h.Find(path);
    ASSERT_TRUE(object) << "no shown " << path;
    auto button = object->GetComponent<engine::UIButton>();
    ASSERT_TRUE(button) << path;
    button->Click();
  }

  bool Shown(const std::string& path) {
    for (const auto& o : h.rt().AllObjects()) {
      if (o->Path() == path) return o->activeInHierarchy();
    }
    ADD_FAILURE() << "no object " << path;
    return false;
  }

  // The shown panels among the shop's notices and confirm panels, by name.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> shown;
    for (const auto& child : h.Find("Canvas")->children()) {
      if (child->activeSelf() && child->name() != "Scroll" && !child->GetComponent<engine::UIButton>()) {
        shown.push_back(child->name());
      }
    }
    return shown;
  }

  std::string SpriteOf(const std::string& path) {
    auto image = h.Get<engine::Image>(path);
    if (!image) return "<no image>";
    return image->sprite ? image->sprite->path : "<none>";
  }
};

}  // namespace shoptest
