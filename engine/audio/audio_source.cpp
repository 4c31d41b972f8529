/*
 * Turns changes to a source's clip, loop, volume and play state into calls on the runtime's audio
 * backend. Play and PlayOneShot pass the same check first and then describe the sound in full,
 * while the loop and volume setters forward a change only when the voice is marked as playing. No
 * callback reports the end of a clip: isPlaying works it out from the clock, so playing_ can stay
 * true after the sound has run out.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {
double Now() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->clock().unscaledTime : 0;
}
}  // namespace

uint64_t AudioSource::Id() {
  // Zero means no id yet. Ids start at 1 and are given on first need, which lets Stop and
  // OnRemoved skip the backend for a source that never played.
  if (id_ == 0) id_ = AudioSystem::Current().NewSourceId();
  return id_;
}

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  // Stop also cuts the source's one-shots, not just the old clip.
  if (playing_) Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (playing_ && Runtime::TryCurrent()) AudioSystem::Current().backend().SetLoop(Id(), loop_);
}

void AudioSource::SetVolume(float volume) {
  // clamp lets NaN through, and NaN never equals itself, so the test for an unchanged volume would
  // never hold; it becomes 0 instead.
  float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (v == volume_) return;
  volume_ = v;
  if (playing_ && Runtime::TryCurrent()) AudioSystem::Current().backend().SetVolume(Id(), volume_);
}

bool AudioSource::CanPlay(const char* what) {
  if (IsGone() || !Runtime::TryCurrent()) return false;
  if (!isActiveAndEnabled()) {
    Ref<GameObject> owner = gameObject();
    LogWarning(std::string(what) + " on audio source '" + (owner ? owner->Path() : std::string("?")) +
               "' refused: it is switched off or hidden");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("Play")) return;
  playing_ = true;
  startedAt_ = Now();
  AudioSystem::Current().backend().Play({Id(), gameObject()->Path(), clip_, volume_, loop_, false});
}

void AudioSource::Stop() {
  bool wasPlaying = playing_;
  playing_ = false;
  // One-shots may sound with the voice silent, so the backend is told whenever this source ever played.
  if ((wasPlaying || id_ != 0) && Runtime::TryCurrent()) AudioSystem::Current().backend().Stop(Id());
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
  AudioSystem& audio = AudioSystem::Current();
  const std::string path = gameObject()->Path();
  // playing_ and startedAt_ stay untouched. A source at volume 0.5 with a scale of 0.5 sends 0.25.
  audio.backend().Play({Id(), path, clip, volume_ * scale, false, true});
  audio.NoteOneShot({clip->path, path, volume_ * scale});
}

void AudioSource::OnRemoved() {
  // Never makes the audio system: at the end of a run it may be gone already.
  Runtime* rt = Runtime::TryCurrent();
  if (id_ == 0 || !rt) return;
  if (auto* audio = rt->GetSystem<AudioSystem>()) audio->backend().Release(id_);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // A loop, or a clip whose length is 0, counts as playing until stopped. A 2 s clip started at 10
  // s reads false from 12 s on.
  return loop_ || !clip_ || clip_->length <= 0 || Now() - startedAt_ < clip_->length;
}

Json AudioSource::DumpPlaying() const { return isPlaying(); }

void AudioSource::OnEnable() {
  // This runs at every switch-on, so showing a hidden object again restarts the clip from its
  // beginning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  if (playing_ || id_ != 0) Stop();
}

PWH_REGISTER(AudioSource) {
  c.Property("clip", &AudioSource::clip, &AudioSource::SetClip);
  c.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
  c.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
  c.Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
  c.DumpOnly("playing", &AudioSource::DumpPlaying);
  c.Method("Play", &AudioSource::Play);
  c.Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
