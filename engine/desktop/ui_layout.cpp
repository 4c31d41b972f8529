/*
 * Flattens the active canvases into one list of widgets in paint order, and finds what lies under
 * a point by walking that list backwards. CollectUi sorts the outermost canvases and Visit adds
 * each object before its children, so later items cover earlier ones.
 */
#include "engine/desktop/ui_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace engine::desktop {
namespace {

template <class T>
T* Shown(const std::shared_ptr<Component>& c) {
  auto* t = dynamic_cast<T*>(c.get());
  return t && !c->IsGone() && t->enabled() ? t : nullptr;
}

void Visit(const GameObject& object, Rect parentRect, std::vector<UiItem>& out) {
  // An object that is switched off takes its whole subtree with it, because its children are not
  // visited.
  if (object.IsGone() || !object.activeSelf()) return;
  UiItem item;
  item.object = &object;
  item.rect = parentRect;
  bool widget = false;
  for (const auto& c : object.components()) {
    if (auto* rect = dynamic_cast<const RectTransform*>(c.get()); rect && !c->IsGone()) item.rect = rect->screenRect();
    if (auto* image = Shown<Image>(c)) item.image = image, widget = true;
    if (auto* text = Shown<Text>(c)) item.text = text, widget = true;
    if (auto* button = Shown<UIButton>(c)) item.button = button, widget = true;
    if (auto* slider = Shown<Slider>(c)) item.slider = slider, widget = true;
  }
  // Checked after the loop, so that a canvas spans the full screen whatever its RectTransform
  // says.
  if (object.GetComponent<Canvas>()) {
    item.rect = {{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  }
  if (widget) out.push_back(item);
  for (const auto& child : object.children()) {
    if (child) Visit(*child, item.rect, out);
  }
}

}  // namespace

std::vector<UiItem> CollectUi(Runtime& runtime) {
  struct Root {
    const GameObject* object;
    int order;
    size_t made;
  };
  std::vector<Root> roots;
  std::vector<Ref<GameObject>> all = runtime.AllObjects();
  for (size_t i = 0; i < all.size(); ++i) {
    const GameObject& o = *all[i];
    auto canvas = o.GetComponent<Canvas>();
    if (!canvas || !o.activeInHierarchy()) continue;
    Ref<GameObject> up = o.parent();
    if (up && Canvas::Above(*up)) continue;  // a canvas inside another draws with it
    roots.push_back({&o, canvas->sortingOrder, i});
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });
  std::vector<UiItem> items;
  for (const Root& root : roots) Visit(*root.object, {}, items);
  return items;
}

UiHit HitTest(const std::vector<UiItem>& items, Vec2 logical) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // Labels alone do not catch the pointer; it goes through to what lies beneath.
    if (!(it->image || it->button || it->slider) || !it->rect.Contains(logical)) continue;
    UiHit hit;
    // Points into the caller's list, so the hit is valid only while that list is unchanged.
    hit.item = &*it;
    // The button may sit on a parent of the image that was hit, so the search climbs as far as the
    // nearest canvas. If one object has both, the component listed first wins.
    for (Ref<GameObject> o = it->object->self(); o; o = o->parent()) {
      for (const auto& c : o->components()) {
        if (auto* button = Shown<UIButton>(c); button && !hit.slider) hit.button = button;
        if (auto* slider = Shown<Slider>(c); slider && !hit.button) hit.slider = slider;
      }
      if (hit.button || hit.slider || o->GetComponent<Canvas>()) break;
    }
    // Returned even without a button or slider: a plain image still covers what is under it.
    return hit;
  }
  return {};
}

}  // namespace engine::desktop
