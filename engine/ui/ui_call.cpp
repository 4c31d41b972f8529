/*
 * Binds scene handlers to live behaviours and calls them. Read checks the shape and stores the
 * three names, then defers the lookup that fills in bound, resolved and broken. Invoke relies on
 * those results: it skips a broken binding silently and logs one whose behaviour has since gone.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace engine {

void UiCall::Invoke(std::string_view widget) const {
  if (broken) return;
  Ref<Behaviour> handler = bound.Lock();
  if (!handler) {
    LogWarning(std::string(widget) + ": handler " + component + "." + method + " on '" + target +
               "' is gone; not called");
    return;
  }
  // A UiCall filled in without the load-time lookup has no resolved method and is called by name
  // instead.
  if (resolved) {
    handler->CallMethod(*resolved);
  } else {
    handler->CallMethod(method);
  }
}

void InvokeAll(std::vector<UiCall> calls, std::string_view widget) {
  std::string name(widget);  // the widget may be destroyed by a handler; keep its name for log lines
  for (const auto& call : calls) call.Invoke(name);
}

bool FieldCodec<UiCall>::Read(UiCall& out, const Json& v, LoadContext& ctx, std::string& err) {
  auto text = [&v](const char* key) {
    return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : std::string();
  };
  // A missing, non-string or empty value counts as absent, and the size test refuses extra keys.
  if (!v.is_object() || text("target").empty() || text("component").empty() || text("method").empty() ||
      v.size() != 3) {
    err = R"(expects {"target": "object path", "component": "ClassName", "method": "Name"})";
    return false;
  }
  out = UiCall{text("target"), text("component"), text("method"), {}, false};
  std::string where = ctx.objectPath;
  // The step holds a reference to out, so that UiCall must stay at the same address until it runs.
  // The path is copied because ctx.objectPath may name another object by then, and the current one
  // is put back afterwards.
  ctx.Defer([&out, where, &ctx] {
    std::string saved = ctx.objectPath;
    ctx.objectPath = where;
    std::string call = out.component + "." + out.method;
    Ref<GameObject> object = ctx.FindObject(out.target);
    const ClassInfo* info = Registry::Global().Find(out.component);
    // Set before the checks, so every failing branch leaves the binding broken and only a matching
    // component clears it.
    out.broken = true;
    if (!object) {
      ctx.Error("handler " + call + ": no object '" + out.target + "'");
    } else if (!info || !info->behaviour) {
      ctx.Error("handler " + call + ": '" + out.component + "' is not a registered behaviour class");
    } else if (!info->FindMethod(out.method)) {
      ctx.Error("handler " + call + ": '" + out.component + "' has no method '" + out.method + "' callable by name");
    } else {
      for (const auto& c : object->components()) {
        // The class name must match exactly; with duplicates, the first one not gone is bound.
        if (c->className() == out.component && !c->IsGone()) {
          out.bound = Ref<Component>(c).As<Behaviour>();
          out.resolved = info->FindMethod(out.method);
          out.broken = false;
          break;
        }
      }
      if (out.broken) ctx.Error("handler " + call + ": object '" + out.target + "' has no " + out.component);
    }
    ctx.objectPath = saved;
  });
  return true;
}

Json FieldCodec<UiCall>::Write(const UiCall& v) {
  return Json{{"target", v.target}, {"component", v.component}, {"method", v.method}};
}

}  // namespace engine
