#pragma once
// Resources: the packed assets, found by relative path in one or more asset folders. Later folders
// are layered over earlier ones (the runner's --assets), so a file there replaces the built-in one.
//
// Layout of an assets folder:
//   scenes/<Name>.json          scenes, loaded by name
//   scenes/build-order.json     ["Start", "Main", ...]: a scene's build index is its position
//   Resources/<path>.json       templates ("Prefabs/ball1") and text resources ("MetaData/LeafItem")
//   settings.json               settings the game must not hard-code

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// A resource or scene name is a relative path of plain segments: no "..", no absolute path, no
// backslash, nothing empty. Names come from scene data and scripts, so they must not reach outside
// the assets folders.
bool IsSafeRelativePath(std::string_view path);

class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> dirs);

  const std::vector<std::filesystem::path>& dirs() const { return dirs_; }

  // The file for a relative path in the topmost folder that has it.
  std::optional<std::filesystem::path> Locate(std::string_view relative) const;
  std::optional<std::string> ReadFile(std::string_view relative) const;

  // A text resource by its path under Resources/ ("MetaData/LeafItem"), with or without extension.
  std::optional<std::string> LoadText(std::string_view resourcePath) const;
  // Scene and template files are parsed once per run and built from the parsed form. The parsed form
  // is kept by the file it came from (so layering other folders finds other files) and read again
  // only when that file's size or time of last write changed (an edit between loads is seen).

  // A template ("Prefabs/ball1"). Null (logged) if missing or not JSON.
  std::shared_ptr<const Json> LoadTemplate(std::string_view resourcePath) const;

  // The scene file's parsed JSON. Null, with why in `why` ("does not exist", "is not valid JSON:
  // ..."), if missing or not JSON; the caller logs it with what it does instead.
  std::shared_ptr<const Json> LoadSceneFile(std::string_view sceneName, std::string& why) const;
  // The same, with the reason logged.
  std::shared_ptr<const Json> LoadSceneFile(std::string_view sceneName) const;
  bool SceneExists(std::string_view sceneName) const;

  // Build order: -1 for a scene that is not listed.
  int BuildIndexOf(std::string_view sceneName) const;
  std::optional<std::string> SceneAtBuildIndex(int index) const;
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }

 private:
  void ReadBuildOrder();
  std::optional<std::filesystem::path> LocateResource(std::string_view resourcePath) const;
  std::vector<std::filesystem::path> dirs_;
  std::vector<std::string> buildOrder_;
};

// The parsed form of a JSON asset file, from the run's cache (see Resources). Null, with a log line
// naming `what`, when the file cannot be read or is not JSON.
std::shared_ptr<const Json> ParsedAssetFile(const std::filesystem::path& file, const std::string& what);
// Drops the file's parsed form: for a writer that may rewrite it within the file system's time
// resolution keeping its size (a test writing its assets), which the check by size and time misses.
void ForgetParsedAssetFile(const std::filesystem::path& file);

// The built-in assets folder of this build.
std::filesystem::path DefaultAssetsDir();

}  // namespace engine
