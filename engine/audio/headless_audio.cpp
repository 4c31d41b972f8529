/*
 * Turns each play, stop, volume or loop request into an event stamped with unscaled time, and
 * remembers each source's path from its plays so that requests carrying only an id can still name
 * the object.
 */
#include "engine/audio/headless_audio.h"

namespace engine {

void HeadlessAudio::Play(const AudioPlay& play) {
  // Written at every play, so later events use the object's path as of its latest play.
  sources_[play.source] = play.sourcePath;
  AudioEvent e;
  e.kind = play.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play;
  e.clip = play.clip ? play.clip->path : std::string();
  e.source = play.sourcePath;
  e.sourceId = play.source;
  e.time = clock_.unscaledTime;
  e.volume = play.volume;
  e.loop = play.loop;
  events_.Push(std::move(e));
}

void HeadlessAudio::Stop(uint64_t source) {
  events_.Push({AudioEvent::Kind::Stop, {}, PathOf(source), source, clock_.unscaledTime, 0, false});
}

void HeadlessAudio::SetVolume(uint64_t source, float volume) {
  events_.Push({AudioEvent::Kind::Volume, {}, PathOf(source), source, clock_.unscaledTime, volume, false});
}

void HeadlessAudio::SetLoop(uint64_t source, bool loop) {
  events_.Push({AudioEvent::Kind::Loop, {}, PathOf(source), source, clock_.unscaledTime, 0, loop});
}

int HeadlessAudio::PlayCount(std::string_view clipPath) const {
  int n = 0;
  for (const auto& e : events_.items()) {
    n += (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot) && e.clip == clipPath;
  }
  return n;
}

// Events already recorded hold their own copy of the path and are not affected.
void HeadlessAudio::Release(uint64_t source) { sources_.erase(source); }

std::string HeadlessAudio::PathOf(uint64_t source) const {
  // An id that never played, or was released, gives an empty path.
  auto it = sources_.find(source);
  return it == sources_.end() ? std::string() : it->second;
}

}  // namespace engine
