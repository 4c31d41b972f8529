#pragma once
// AudioBackend: what makes sound. Sources own the state (clip, loop, volume, playing); they tell the
// backend about each change. The headless backend records; a desktop one mixes.
//
// A source has one voice (Play restarts it with a new clip) and any number of one-shots, which overlap
// the voice and each other. Stop silences the voice and the source's one-shots.

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioPlay {
  uint64_t source = 0;     // the source's id, stable for its life
  std::string sourcePath;  // its object's path, for logs and records
  AudioClipRef clip;       // never null
  float volume = 1;        // 0..1, the source's volume times a one-shot's scale
  bool loop = false;       // voices only
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioPlay& play) = 0;
  virtual void Stop(uint64_t source) = 0;
  virtual void SetVolume(uint64_t source, float volume) = 0;
  virtual void SetLoop(uint64_t source, bool loop) = 0;
  // The source is gone; its id is never used again.
  virtual void Release(uint64_t /*source*/) {}
};

}  // namespace engine
