#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace engine {

std::filesystem::path DefaultAssetsDir() {
#ifdef PWH_DEFAULT_ASSETS
  return PWH_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  for (char ch : path) {
    if (ch == '\\' || ch == '\0' || ch == ':') return false;
  }
  return true;
}

Resources::Resources(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) { ReadBuildOrder(); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  for (auto it = dirs_.rbegin(); it != dirs_.rend(); ++it) {
    std::filesystem::path candidate = *it / std::filesystem::path(std::string(relative));
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(std::string_view relative) const {
  auto located = Locate(relative);
  if (!located) return std::nullopt;
  std::ifstream in(*located, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
  if (!IsSafeRelativePath(resourcePath)) {
    LogError("resource path '" + std::string(resourcePath) + "' is not a plain relative path");
    return std::nullopt;
  }
  std::string base = "Resources/" + std::string(resourcePath);
  for (const char* ext : {".json", ".txt", ""}) {
    if (auto text = ReadFile(base + ext)) return text;
  }
  return std::nullopt;
}

namespace {
std::shared_ptr<const Json> ParseJson(const std::string& text, const std::string& what) {
  std::string why;
  auto parsed = ParseJsonText<Json>(text, why);
  if (!parsed) {
    LogError(what + " is not valid JSON: " + why);
    return nullptr;
  }
  return std::make_shared<const Json>(std::move(*parsed));
}
}  // namespace

std::shared_ptr<const Json> Resources::LoadTemplate(std::string_view resourcePath) {
  if (auto it = templates_.find(resourcePath); it != templates_.end()) return it->second;
  auto text = LoadText(resourcePath);
  if (!text) {
    LogError("template '" + std::string(resourcePath) + "' not found");
    return nullptr;
  }
  auto parsed = ParseJson(*text, "template '" + std::string(resourcePath) + "'");
  if (parsed) templates_.emplace(std::string(resourcePath), parsed);
  return parsed;
}

bool Resources::SceneExists(std::string_view sceneName) const {
  return IsSafeRelativePath(sceneName) && Locate("scenes/" + std::string(sceneName) + ".json").has_value();
}

std::shared_ptr<const Json> Resources::LoadSceneFile(std::string_view sceneName, std::string& why) const {
  auto text = IsSafeRelativePath(sceneName) ? ReadFile("scenes/" + std::string(sceneName) + ".json") : std::nullopt;
  if (!text) {
    why = "does not exist";
    return nullptr;
  }
  auto parsed = ParseJsonText<Json>(*text, why);
  if (!parsed) {
    why = "is not valid JSON: " + why;
    return nullptr;
  }
  return std::make_shared<const Json>(std::move(*parsed));
}

void Resources::ReadBuildOrder() {
  buildOrder_.clear();
  auto text = ReadFile("scenes/build-order.json");
  if (!text) return;
  auto parsed = ParseJson(*text, "scenes/build-order.json");
  if (!parsed || !parsed->is_array()) {
    if (parsed) LogError("scenes/build-order.json: expects a list of scene names");
    return;
  }
  for (const auto& entry : *parsed) {
    buildOrder_.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
  }
}

int Resources::BuildIndexOf(std::string_view sceneName) const {
  for (size_t i = 0; i < buildOrder_.size(); ++i) {
    if (buildOrder_[i] == sceneName) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> Resources::SceneAtBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(buildOrder_.size()) || buildOrder_[index].empty()) return std::nullopt;
  return buildOrder_[index];
}

}  // namespace engine
