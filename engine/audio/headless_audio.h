#pragma once
// HeadlessAudio: the backend of tests and the runner. It plays nothing and records every request with
// the engine time it was made at, so a test can ask what played, where, how loud, and in what order.
// A long session keeps only the recent requests (recent_history.h): a reader that asks for what came
// since its last look (EventsSince) loses nothing in between.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/recent_history.h"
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
  void Release(uint64_t source) override;

  // The recent events, oldest first (at least the newest 4096).
  const std::vector<AudioEvent>& events() const { return events_.items(); }
  // The running number of the newest event (0 before any), and the events after `since`; `missed`
  // counts those dropped before this look.
  uint64_t lastSequence() const { return events_.lastSequence(); }
  std::vector<AudioEvent> EventsSince(uint64_t since, uint64_t* missed = nullptr) const {
    return events_.Since(since, missed);
  }
  // Plays and one-shots of a clip, among the recent events.
  int PlayCount(std::string_view clipPath) const;
  void Clear() { events_.Clear(); }
  // Sources the backend knows a path for: those not yet released.
  size_t knownSources() const { return sources_.size(); }

 private:
  std::string PathOf(uint64_t source) const;
  const Clock& clock_;
  RecentHistory<AudioEvent> events_;
  std::unordered_map<uint64_t, std::string> sources_;  // live source ids, with their paths
};

}  // namespace engine
