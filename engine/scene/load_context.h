#pragma once
// LoadContext: what a field reader needs while one scene or template file is being built: where it
// is (for log lines), how to find objects of the same file by path, and a list of references to
// resolve once every object of the file exists.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // The object being built ("Canvas/Panel"), for log lines.
  std::string objectPath;

  // The roots built from this file; paths resolve among them first.
  std::vector<std::shared_ptr<GameObject>> roots;

  // Finds "A/B/C" among this file's roots, then among the live objects of the runtime.
  Ref<GameObject> FindObject(std::string_view path) const;

  // Runs after the whole file is built.
  void Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
  void RunFixups();

  // "file: object 'path': message" at error level.
  void Error(std::string_view message) const;
  void Warning(std::string_view message) const;
  std::string Where() const;
  int errors() const { return errors_; }

 private:
  std::string file_;
  std::vector<std::function<void()>> fixups_;
  mutable int errors_ = 0;
};

}  // namespace engine
