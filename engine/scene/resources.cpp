/*
 * Turns relative names into files within the layered asset folders, and those files into text or
 * parsed JSON. Lookups end in Locate, which refuses paths that are not plain and picks the folder.
 * Scenes and templates then go through one cache shared by every Resources object in the process,
 * checked against the file's size and write time on each load. The build order stands apart: it is
 * read once, when the object is constructed.
 */
#include "engine/scene/resources.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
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
  // Whole segments are compared: "a/../b" is refused at its second segment, "a//b" at the empty
  // one, while "a/..b" passes.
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

// The build order comes from the topmost folder that has the file; lists of different folders are
// not merged, and later edits are not seen by this object.
Resources::Resources(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) { ReadBuildOrder(); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  for (auto it = dirs_.rbegin(); it != dirs_.rend(); ++it) {
    std::filesystem::path candidate = *it / std::filesystem::path(std::string(relative));
    // With an error code, a folder that cannot be examined counts as not having the file instead
    // of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

// An empty file gives an empty string; only a missing, refused or unopenable one gives nullopt.
std::optional<std::string> Resources::ReadFile(std::string_view relative) const {
  auto located = Locate(relative);
  if (!located) return std::nullopt;
  std::ifstream in(*located, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::filesystem::path> Resources::LocateResource(std::string_view resourcePath) const {
  if (!IsSafeRelativePath(resourcePath)) {
    LogError("resource path '" + std::string(resourcePath) + "' is not a plain relative path");
    return std::nullopt;
  }
  std::string base = "Resources/" + std::string(resourcePath);
  // The extension is the outer loop, so a .json in a lower folder wins over a .txt in a higher
  // one. A name that already has its extension is found by the last, empty entry: "a.txt" is tried
  // as "a.txt.json", "a.txt.txt", then "a.txt".
  for (const char* ext : {".json", ".txt", ""}) {
    if (auto file = Locate(base + ext)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
  auto file = LocateResource(resourcePath);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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

// One cache entry: the parse, with the size and write time the file had just before it was read.
struct ParsedFile {
  off_t size = 0;
  timespec written{};
  std::shared_ptr<const Json> json;
};

// For the whole run: the game's runtime, and every runtime of a test program (those over the shipped
// assets share the parsed scenes).
std::map<std::string, ParsedFile, std::less<>>& ParsedFiles() {
  static std::map<std::string, ParsedFile, std::less<>> files;
  return files;
}
}  // namespace

namespace {

// The cached parse of `file`; null with why ("cannot be read", "is not valid JSON: ...") in `why`.
std::shared_ptr<const Json> ParsedFileOrWhy(const std::filesystem::path& file, std::string& why) {
  struct stat info {};
  // Taken before the read: if the file changes in between, the entry keeps the older stamp, and
  // the next load sees the difference and parses again.
  if (::stat(file.c_str(), &info) != 0) {
    why = "cannot be read";
    return nullptr;
  }
  auto& files = ParsedFiles();
  auto it = files.find(file.native());
  if (it != files.end() && it->second.size == info.st_size && it->second.written.tv_sec == info.st_mtim.tv_sec &&
      it->second.written.tv_nsec == info.st_mtim.tv_nsec) {
    return it->second.json;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = ParseJsonText<Json>(text.str(), why);
  // A file that is not JSON is not kept: it is reported again on every load until it is mended.
  if (!parsed) {
    why = "is not valid JSON: " + why;
    // The parse of the file's earlier content is dropped too. The iterator still holds, as nothing
    // has touched the map since the lookup.
    if (it != files.end()) files.erase(it);
    return nullptr;
  }
  auto json = std::make_shared<const Json>(std::move(*parsed));
  // Replaces an outdated entry. Callers still holding the earlier parse keep it alive through
  // their shared pointer, and it is const, so sharing it cannot alter it.
  files[file.native()] = {info.st_size, info.st_mtim, json};
  return json;
}

}  // namespace

std::shared_ptr<const Json> ParsedAssetFile(const std::filesystem::path& file, const std::string& what) {
  std::string why;
  auto parsed = ParsedFileOrWhy(file, why);
  if (!parsed) LogError(what + " " + why);
  return parsed;
}

// The key is the path as spelled, so this must be given the same spelling the file was loaded
// with; another path to the same file is a separate entry.
void ForgetParsedAssetFile(const std::filesystem::path& file) { ParsedFiles().erase(file.native()); }

std::shared_ptr<const Json> Resources::LoadTemplate(std::string_view resourcePath) const {
  auto file = LocateResource(resourcePath);
  if (!file) {
    LogError("template '" + std::string(resourcePath) + "' not found");
    return nullptr;
  }
  return ParsedAssetFile(*file, "template '" + std::string(resourcePath) + "'");
}

bool Resources::SceneExists(std::string_view sceneName) const {
  return IsSafeRelativePath(sceneName) && Locate("scenes/" + std::string(sceneName) + ".json").has_value();
}

std::shared_ptr<const Json> Resources::LoadSceneFile(std::string_view sceneName, std::string& why) const {
  // The bare name is checked before joining, because the joined path can hide a bad one: an empty
  // name becomes "scenes/.json", which Locate would accept.
  auto file = IsSafeRelativePath(sceneName) ? Locate("scenes/" + std::string(sceneName) + ".json") : std::nullopt;
  if (!file) {
    why = "does not exist";
    return nullptr;
  }
  return ParsedFileOrWhy(*file, why);
}

std::shared_ptr<const Json> Resources::LoadSceneFile(std::string_view sceneName) const {
  std::string why;
  auto parsed = LoadSceneFile(sceneName, why);
  if (!parsed) LogError("scene '" + std::string(sceneName) + "' " + why);
  return parsed;
}

void Resources::ReadBuildOrder() {
  buildOrder_.clear();
  auto text = ReadFile("scenes/build-order.json");
  // A missing list is not an error: the order stays empty, every scene has index -1, and no index
  // gives a scene.
  if (!text) return;
  auto parsed = ParseJson(*text, "scenes/build-order.json");
  if (!parsed || !parsed->is_array()) {
    if (parsed) LogError("scenes/build-order.json: expects a list of scene names");
    return;
  }
  for (const auto& entry : *parsed) {
    // An entry that is not a string still takes a place, so later scenes keep their index: in
    // ["Start", 5, "Main"], Main is 2, and asking for index 1 gives nullopt.
    buildOrder_.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
  }
}

// A scene listed twice reports its first position.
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
