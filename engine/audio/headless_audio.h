#pragma once
// HeadlessAudio: the backend of tests and the runner. It plays nothing and records every request with
// the engine time it was made at, so a test can ask what played, where, how loud, and in what order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, Volume, Loop };
  Kind kind = Kind::Play;
  std::string clip;    // Play and OneShot: the clip's path
  std::string source;  // the source object's path
  uint64_t sourceId = 0;
  double time = 0;     // unscaled seconds since start: sound runs on while the game's time is frozen
  float volume = 1;    // Play, OneShot, Volume
  bool loop = false;   // Play, Loop
};

class HeadlessAudio : public AudioBackend {
 public:
  explicit HeadlessAudio(const Clock& clock) : clock_(clock) {}

  void Play(const AudioPlay& play) override;
  void Stop(uint64_t source) override;
  void SetVolume(uint64_t source, float volume) override;
  void SetLoop(uint64_t source, bool loop) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // Plays and one-shots of a clip.
  int PlayCount(std::string_view clipPath) const;
  void Clear() { events_.clear(); }

 private:
  std::string PathOf(uint64_t source) const;
  const Clock& clock_;
  std::vector<AudioEvent> events_;
  std::vector<std::pair<uint64_t, std::string>> sources_;  // ids seen, with their paths
};

}  // namespace engine
