/*
 * Builds game objects from parsed JSON in two stages: first the whole tree with its components,
 * fields and resolved references, then AwakeTree over the result. BuildScene and Instantiate are
 * the ways in, and both come down to BuildObject, which calls itself for children and
 * BuildTemplateInstance for templates. Each template gets a LoadContext of its own, so its paths
 * and deferred work stay apart from those of the file using it. A bad entry or field is logged and
 * passed over, and building goes on with the rest.
 */
#include "engine/scene/scene_loader.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 32;  // templates inside templates inside ... a cycle stops here

// Keys accepted without an error; a new property must be added here as well as read in
// ApplyObjectProperties. "comment" is accepted but not read, so data can carry notes.
constexpr std::array kObjectKeys = {"name",  "tag",        "layer",    "active",   "kept",    "position",
                                    "rotation", "scale", "components", "children", "template", "comment"};

bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys) {
    if (key == k) return true;
  }
  return false;
}

std::vector<std::shared_ptr<GameObject>> TreeOf(const std::vector<std::shared_ptr<GameObject>>& roots) {
  std::vector<std::shared_ptr<GameObject>> tree;
  for (const auto& r : roots) {
    if (!r) continue;
    // Scene objects built hidden are walked too; AwakeTree skips what is not active.
    std::vector<std::shared_ptr<GameObject>> part;
    r->CollectTree(part, true);
    tree.insert(tree.end(), part.begin(), part.end());
  }
  return tree;
}

}  // namespace

std::shared_ptr<const Json> SceneLoader::ReadScene(std::string_view sceneName, std::string& why) {
  auto data = runtime_.resources().LoadSceneFile(sceneName, why);
  if (!data) return nullptr;
  if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array()) {
    why = "is no scene: scenes/" + std::string(sceneName) + ".json expects { \"objects\": [ ... ] }";
    return nullptr;
  }
  return data;
}

// Expects data that has passed ReadScene: "objects" is indexed here without a check.
void SceneLoader::BuildScene(std::string_view sceneName, const Json& data) {
  LoadContext ctx("scenes/" + std::string(sceneName) + ".json");
  std::vector<std::shared_ptr<GameObject>> roots;
  {
    // Fixups run inside the build scope, and the scope closes before AwakeTree, so objects are
    // woken with the full tree in place and references already resolved.
    Runtime::BuildScope scope(runtime_);
    roots = BuildObjects(data["objects"], nullptr, ctx);
    ctx.RunFixups();
  }
  runtime_.AwakeTree(TreeOf(roots));
}

Ref<GameObject> SceneLoader::Instantiate(std::string_view templatePath, std::optional<Vec3> position,
                                         const Ref<GameObject>& parent) {
  // A parent that was never given means a new root. One that was given but has since gone stops
  // the call, instead of leaving the new object at the root.
  if (parent.IsGone() && !parent.IsNull()) {
    LogWarning("template '" + std::string(templatePath) + "': parent is gone; not created");
    return {};
  }
  std::shared_ptr<GameObject> parentShared;
  if (parent) parentShared = std::static_pointer_cast<GameObject>(parent.Shared());
  LoadContext ctx("Resources/" + std::string(templatePath));
  std::shared_ptr<GameObject> made;
  {
    Runtime::BuildScope scope(runtime_);
    made = BuildTemplateInstance(templatePath, parentShared, ctx, 0);
    if (!made) return {};
    // Replaces the template's own position but keeps its z rotation, and happens before AwakeTree
    // so the object wakes where it was asked for.
    if (position) made->transform_.SetPositionFromPhysics(*position, made->transform_.eulerZ());
    ctx.RunFixups();
  }
  runtime_.AwakeTree(TreeOf({made}));
  return Ref<GameObject>(made);
}

std::shared_ptr<GameObject> SceneLoader::BuildTemplateInstance(std::string_view path,
                                                               const std::shared_ptr<GameObject>& parent,
                                                               LoadContext& ctx, int depth) {
  auto data = runtime_.resources().LoadTemplate(path);
  if (!data) return nullptr;
  if (!data->is_object()) {
    ctx.Error("template '" + std::string(path) + "' is not an object");
    return nullptr;
  }
  // Errors inside the template are logged under its file and counted in this context, not in the
  // caller's.
  LoadContext inner("Resources/" + std::string(path));
  auto made = BuildObject(*data, parent, inner, depth + 1);
  if (!made) return nullptr;
  // FindObject searches these roots, so the object must be listed before the fixups run. They run
  // before the caller applies its overrides, so renaming an instance does not break template paths
  // that start with the root's own name.
  inner.roots.push_back(made);
  // The template's own references resolve within the template.
  inner.RunFixups();
  return made;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::BuildObjects(const Json& objects,
                                                                   const std::shared_ptr<GameObject>& parent,
                                                                   LoadContext& ctx) {
  std::vector<std::shared_ptr<GameObject>> built;
  for (const auto& data : objects) {
    auto made = BuildObject(data, parent, ctx, 0);
    if (!made) continue;
    built.push_back(made);
    // Only top-level objects are listed; deeper ones are reached by path from them. An object is
    // listed once it is complete, so a reference to a later one can resolve only in a deferred
    // fixup.
    if (!parent) ctx.roots.push_back(made);
  }
  return built;
}

void SceneLoader::ApplyObjectProperties(GameObject& object, const Json& data, LoadContext& ctx,
                                        bool isTemplateInstance) {
  std::string err;
  // True only when the key is present and readable. Callers write to the object only then, so an
  // override entry changes just the properties it names and leaves the template's other values
  // alone.
  auto get = [&](const char* key, auto& out) {
    if (!data.contains(key)) return false;
    using T = std::decay_t<decltype(out)>;
    if (!FieldCodec<T>::Read(out, data[key], ctx, err)) {
      ctx.Error(std::string("'") + key + "' " + err);
      return false;
    }
    return true;
  };
  std::string text;
  if (get("name", text)) object.name_ = text;
  // Set once the name is known, so later messages carry this object's path; an error about the
  // name itself still carries the enclosing one.
  ctx.objectPath = object.Path();
  if (get("tag", text)) {
    object.tag_ = text;
    Runtime::SceneChanged();
  }
  int layer = 0;
  if (get("layer", layer)) object.SetLayer(layer);
  bool flag = true;
  if (get("active", flag)) {
    object.activeSelf_ = flag;
    object.RefreshActiveInHierarchy();  // a template's children are built already
  }
  if (get("kept", flag)) object.kept_ = flag;
  Vec3 v;
  if (get("position", v)) object.transform_.localPosition_ = v;
  float rotation = 0;
  if (get("rotation", rotation)) object.transform_.localEulerZ_ = rotation;
  // A number scales all axes, so 2 gives 2, 2, 2; a list of two gets z 1, so [2, 3] gives 2, 3, 1.
  // A number beyond the float range is logged and leaves 1, 1, 1, even over a template's scale.
  if (data.contains("scale")) {
    Vec3 s{1, 1, 1};
    float k = 1;
    if (data["scale"].is_number()) {
      if (ReadFloat(data["scale"], k)) {
        s = {k, k, k};
      } else {
        ctx.Error("'scale' expects a number within the float range");
      }
    } else if (get("scale", s) && data["scale"].size() == 2) {
      s.z = 1;
    }
    object.transform_.localScale_ = s;
  }
  for (const auto& [key, value] : data.items()) {
    if (!IsObjectKey(key)) ctx.Error("unknown object property '" + key + "'");
    if (isTemplateInstance && (key == "components" || key == "children")) {
      ctx.Error("a template instance takes property overrides only; '" + key + "' ignored");
    }
  }
}

std::shared_ptr<GameObject> SceneLoader::BuildObject(const Json& data, const std::shared_ptr<GameObject>& parent,
                                                     LoadContext& ctx, int depth) {
  if (!data.is_object()) {
    ctx.Error("an object entry is not a JSON object; skipped");
    return nullptr;
  }
  // Depth grows by one per child level and one per template step; 0 to 32 pass and 33 is refused.
  // A template whose direct child is itself climbs by two each round.
  if (depth > kMaxDepth) {
    ctx.Error("objects nest deeper than " + std::to_string(kMaxDepth) + " (a template that contains itself?)");
    return nullptr;
  }
  std::string savedPath = ctx.objectPath;
  std::shared_ptr<GameObject> object;
  if (data.contains("template")) {
    if (!data["template"].is_string()) {
      ctx.Error("'template' expects a resource path");
      return nullptr;
    }
    // The template is complete, with its own references resolved, before the entry's properties go
    // on top. It is not woken here; that is left to the outermost call.
    object = BuildTemplateInstance(data["template"].get<std::string>(), parent, ctx, depth);
    if (!object) {
      ctx.Error("template '" + data["template"].get<std::string>() + "' could not be built; object skipped");
      return nullptr;
    }
    ApplyObjectProperties(*object, data, ctx, true);
    ctx.objectPath = savedPath;
    return object;
  }

  object = runtime_.NewObject("GameObject", parent);
  // Properties come before components and children, so their log lines show this object's name and
  // children are created under an already named parent.
  ApplyObjectProperties(*object, data, ctx, false);

  if (data.contains("components")) {
    if (!data["components"].is_array()) {
      ctx.Error("'components' expects a list");
    } else {
      for (const auto& c : data["components"]) BuildComponent(*object, c, ctx);
    }
  }
  if (data.contains("children")) {
    if (!data["children"].is_array()) {
      ctx.Error("'children' expects a list");
    } else {
      for (const auto& child : data["children"]) BuildObject(child, object, ctx, depth + 1);
      ctx.objectPath = object->Path();
    }
  }
  // Puts back the enclosing object's path, so its later messages do not name this child.
  ctx.objectPath = savedPath;
  return object;
}

void SceneLoader::BuildComponent(GameObject& object, const Json& data, LoadContext& ctx) {
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
    ctx.Error("a component entry needs a \"type\"; skipped");
    return;
  }
  std::string type = data["type"].get<std::string>();
  const ClassInfo* info = Registry::Global().Find(type);
  if (!info) {
    ctx.Error("unknown class '" + type + "'; component skipped");
    return;
  }
  auto component = Registry::Global().Create(type);
  if (!component) {
    ctx.Error("class '" + type + "' could not be created");
    return;
  }
  // Fields are set in the order the file lists them, as Json keeps key order. A Property setter
  // that depends on another field therefore depends on that order, and it runs before the
  // component is attached.
  for (const auto& [key, value] : data.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      auto b = std::dynamic_pointer_cast<Behaviour>(component);
      if (!value.is_boolean()) {
        ctx.Error(type + ".enabled expects true or false");
      } else if (b) {
        b->enabled_ = value.get<bool>();
      }
      continue;
    }
    const FieldInfo* field = info->FindField(key);
    if (!field) {
      ctx.Error("class '" + type + "' has no scene-settable field '" + key + "'");
      continue;
    }
    std::string err;
    // One unreadable field does not cost the component: the others are still set and it is
    // attached.
    if (!field->read(*component, value, ctx, err)) ctx.Error(type + "." + key + " " + err + "; left at its default");
  }
  object.Attach(component);
}

}  // namespace engine
