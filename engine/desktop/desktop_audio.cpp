/*
 * Plays clips through SDL_mixer and remembers in channels_ which source started each channel and
 * whether as its voice or a one-shot. Play fetches the decoded clip from a cache keyed by file,
 * lets the mixer pick a free channel and records it; Stop and SetVolume then find a source's
 * sounds through that record. Finished sounds leave their record behind, so each lookup also asks
 * the mixer whether the channel still plays.
 */
#include "engine/desktop/desktop_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::desktop {
namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::Open(std::string& error) {
  auto audio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
  if (!audio->held()) {
    error = audio->error();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<DesktopAudio>(new DesktopAudio(std::move(audio)));
}

DesktopAudio::~DesktopAudio() {
  Mix_HaltChannel(-1);
  chunks_.clear();  // before the device closes
  Mix_CloseAudio();
  Mix_Quit();
}

Mix_Chunk* DesktopAudio::Chunk(const AudioClip& clip) {
  const std::string file = clip.file.string();
  auto it = chunks_.find(file);
  // A failed decode is stored as null, so the file is neither read nor logged again.
  if (it == chunks_.end()) {
    ChunkHandle chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      LogError("audio clip '" + clip.path + "': " + file + " cannot be decoded (" + Mix_GetError() +
               "); it stays silent");
    }
    it = chunks_.emplace(file, std::move(chunk)).first;
  }
  return it->second.get();
}

bool DesktopAudio::Ours(int channel, uint64_t source) const {
  return channels_[static_cast<size_t>(channel)].source == source && Mix_Playing(channel);
}

void DesktopAudio::Play(const AudioPlay& play) {
  if (!play.clip) return;
  Mix_Chunk* chunk = Chunk(*play.clip);
  if (!chunk) return;
  if (!play.oneShot) {
    // A source has one voice at a time, so its old one is halted first; its one-shots play on.
    for (int ch = 0; ch < kChannels; ++ch) {
      if (channels_[ch].voice && Ours(ch, play.source)) Mix_HaltChannel(ch);
    }
  }
  // Channel -1 takes any free channel; a loop count of -1 repeats without end, and 0 plays once.
  int channel = Mix_PlayChannel(-1, chunk, play.loop && !play.oneShot ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: the sound is dropped, as a phone's mixer would.
    return;
  }
  Mix_Volume(channel, MixVolume(play.volume));
  channels_[static_cast<size_t>(channel)] = {play.source, !play.oneShot};
}

void DesktopAudio::Stop(uint64_t source) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Ours(ch, source)) Mix_HaltChannel(ch);
  }
}

void DesktopAudio::SetVolume(uint64_t source, float volume) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channels_[ch].voice && Ours(ch, source)) Mix_Volume(ch, MixVolume(volume));
  }
}

void DesktopAudio::SetLoop(uint64_t, bool) {}

int DesktopAudio::PlayingChannels() const { return Mix_Playing(-1); }

}  // namespace engine::desktop
