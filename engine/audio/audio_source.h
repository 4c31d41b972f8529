#pragma once
// AudioSource: plays clips from its object.
//
// Play starts the source's clip from its beginning (restarting it if it plays); a non-looping clip of
// known length stops playing once it has run out. Volume 0 is silent but still playing. PlayOneShot
// plays a clip once over whatever the source plays, overlapping earlier one-shots; one-shots do not
// count as the source playing. Switching the source off, hiding its object or removing it stops it.
// Playing a hidden or switched-off source is refused with a warning; playing with no clip does
// nothing (a source may legitimately have none, and a missing clip was reported when it was loaded).

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

using Json = nlohmann::ordered_json;

class AudioSource : public Behaviour {
 public:
  AudioClipRef clip() const { return clip_; }
  // A new clip stops the old one; it plays at the next Play.
  void SetClip(AudioClipRef clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  bool isPlaying() const;
  Json DumpPlaying() const;  // the dumps' "playing"

  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

 private:
  bool CanPlay(const char* what);
  uint64_t Id();

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = false;
  bool playing_ = false;
  double startedAt_ = 0;  // unscaled seconds
  uint64_t id_ = 0;
};

}  // namespace engine
