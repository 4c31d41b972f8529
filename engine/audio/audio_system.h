#pragma once
// AudioSystem: the runtime's sound: the backend that plays and the clip cache. Made on first use with
// the headless backend; a front end installs its own with SetBackend before the first scene.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/system.h"

namespace engine {

class Runtime;
class HeadlessAudio;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;
  static AudioSystem& Of(Runtime& runtime);
  static AudioSystem& Current();

  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The recording backend, or null when a real one is installed.
  HeadlessAudio* headless();

  // Null, with one log line, when the clip is missing.
  AudioClipRef LoadClip(std::string_view path);
  // Null and the reason in `why`, without logging.
  AudioClipRef FindClip(std::string_view path, std::string& why);

  uint64_t NewSourceId() { return ++lastSourceId_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  uint64_t lastSourceId_ = 0;
};

}  // namespace engine
