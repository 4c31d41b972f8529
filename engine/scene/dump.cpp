/*
 * Turns live scene state and the class registry into JSON. The scene description walks the
 * runtime's objects and describes each one it keeps; the object description looks up each
 * component's class in the registry and lets the registered fields write their own values. The
 * class listing reads the same registry without touching a scene. Keys come out in the order they
 * are assigned, because Json is an ordered_json.
 */
#include "engine/scene/dump.h"

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace engine {

Json DescribeObject(const GameObject& object) {
  Json out;
  out["path"] = object.Path();
  out["name"] = object.name();
  out["tag"] = object.tag();
  out["layer"] = object.layer();
  out["active"] = object.activeInHierarchy();
  Vec3 p = object.transform().position();
  out["position"] = Json::array({p.x, p.y, p.z});
  Json components = Json::array();
  for (const auto& c : object.components()) {
    if (c->IsGone()) continue;
    Json entry;
    entry["type"] = c->className().empty() ? std::string("?") : c->className();
    if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) entry["enabled"] = b->enabled();
    // A component whose class is not registered still gets an entry, but without field values.
    if (const ClassInfo* info = Registry::Global().Find(c->className())) {
      // A field named "type" or "enabled" would replace the value set above, as they share one
      // object.
      for (const auto& f : info->fields) entry[f.name] = f.write(*c);
    }
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  return out;
}

Json DescribeScene(const GameObject* root) {
  auto& rt = Runtime::Current();
  Json out;
  out["scene"] = rt.activeSceneName();
  out["buildIndex"] = rt.activeSceneBuildIndex();
  out["pendingCalls"] = rt.scheduler().PendingCount();  // delayed calls and waiting routines; the soak test watches it
  Json objects = Json::array();
  for (const auto& o : rt.AllObjects()) {
    if (root) {
      bool under = false;
      // The walk starts at the object itself, so root is kept too. With root Canvas,
      // Canvas/Panel/Button matches on the third step.
      for (auto p = o; p; p = p->parent()) {
        if (p.get() == root) {
          under = true;
          break;
        }
      }
      if (!under) continue;
    }
    objects.push_back(DescribeObject(*o));
  }
  out["objects"] = std::move(objects);
  return out;
}

Json DescribeClasses() {
  Json out = Json::array();
  for (const ClassInfo* info : Registry::Global().All()) {
    Json entry;
    entry["class"] = info->name;
    entry["kind"] = info->behaviour ? "behaviour" : "component";
    Json fields = Json::array();
    for (const auto& f : info->fields) {
      Json field = {{"name", f.name}, {"type", f.type}};
      // The key is written only when true, so readers must take its absence as false.
      if (f.dumpOnly) field["dumpOnly"] = true;
      fields.push_back(std::move(field));
    }
    entry["fields"] = std::move(fields);
    Json methods = Json::array();
    // Each inner pair starts with a string, so the braces build an object, not a nested array.
    for (const auto& m : info->methods) methods.push_back({{"name", m.name}, {"routine", m.routine}});
    entry["methods"] = std::move(methods);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace engine
