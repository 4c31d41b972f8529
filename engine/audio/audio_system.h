#pragma once
// AudioSystem: the runtime's sound: the backend that plays and the clip cache. Made on first use with
// the headless backend; a front end installs its own with SetBackend before the first scene.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  // One-shots as a player hears them, whatever the backend, for the runner's scene dump. Only the
  // latest kKeptOneShots are kept between two takes, so a long run without dumps stays small.
  struct OneShot {
    std::string clip;    // the clip's path
    std::string source;  // the source object's path
    float volume = 1;
  };
  struct OneShotsPlayed {
    std::vector<OneShot> latest;  // oldest first
    size_t dropped = 0;           // older ones not kept
  };
  static constexpr size_t kKeptOneShots = 256;
  void NoteOneShot(OneShot shot);
  // The one-shots since the previous take.
  OneShotsPlayed TakeOneShots();

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  uint64_t lastSourceId_ = 0;
  std::deque<OneShot> oneShots_;
  size_t droppedOneShots_ = 0;
};

}  // namespace engine
