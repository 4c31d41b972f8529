/*
 * Resolves object paths while a file is being built and holds back work that needs the finished
 * objects: queued closures run in RunFixups, and log lines carry the file and current object path.
 */
#include "engine/scene/load_context.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/field_codec.h"

namespace engine {

Ref<GameObject> LoadContext::FindObject(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& root : roots) {
    if (root->IsGone() || root->name() != head) continue;
    if (slash == std::string_view::npos) return Ref<GameObject>(root);
    // A root that matches by name but lacks the rest of the path does not end the search; later
    // roots, then the runtime, are still tried.
    if (auto child = root->FindChild(path.substr(slash + 1))) return child;
  }
  if (auto* rt = Runtime::TryCurrent()) return rt->Find(path);
  return {};
}

void LoadContext::RunFixups() {
  // Moved out first, so a fixup that defers another adds to a fresh list, not the one being
  // walked.
  auto fixups = std::move(fixups_);
  fixups_.clear();
  for (auto& f : fixups) f();
}

std::string LoadContext::Where() const {
  return objectPath.empty() ? file_ : file_ + ": object '" + objectPath + "'";
}

void LoadContext::Error(std::string_view message) const {
  ++errors_;
  LogError(Where() + ": " + std::string(message));
}

void LoadContext::Warning(std::string_view message) const { LogWarning(Where() + ": " + std::string(message)); }

Runtime* CurrentRuntimeOrNull() { return Runtime::TryCurrent(); }

Json DescribeReference(const Ref<GameObject>& object, bool gone) {
  if (gone || object.IsGone()) return "<gone>";
  return object->Path();
}

}  // namespace engine
