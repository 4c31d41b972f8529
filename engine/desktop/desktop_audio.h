#pragma once
// DesktopAudio: the sound backend on SDL_mixer. Every clip (effects and music alike) is decoded once
// into memory and mixed on one of a fixed set of channels, so several effects sound at once over the
// looping music. A source's voice and its one-shots are the channels it last started; stopping the
// source silences those still playing its sounds. Volume changes reach the voice at once; one-shots
// keep the volume they started with. A change of looping takes effect at the voice's next Play.
//
// Open() fails (with the reason) when there is no sound device; the front end then keeps the silent
// headless backend and says so once. A clip that cannot be decoded is logged once and stays silent.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/desktop/sdl_handles.h"

namespace engine::desktop {

class DesktopAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Null, with the reason in `error`, when no sound device can be opened.
  static std::unique_ptr<DesktopAudio> Open(std::string& error);
  ~DesktopAudio() override;

  void Play(const AudioPlay& play) override;
  void Stop(uint64_t source) override;
  void SetVolume(uint64_t source, float volume) override;
  void SetLoop(uint64_t source, bool loop) override;

  // Channels sounding now (for tests and the curious).
  int PlayingChannels() const;
  // The decoded clip, or null (logged once) when it cannot be decoded.
  Mix_Chunk* Chunk(const AudioClip& clip);

 private:
  explicit DesktopAudio(std::unique_ptr<SdlSubsystem> audio) : audio_(std::move(audio)) {}
  struct Channel {
    uint64_t source = 0;
    bool voice = false;
  };
  bool Ours(int channel, uint64_t source) const;

  std::unique_ptr<SdlSubsystem> audio_;
  std::map<std::string, ChunkHandle> chunks_;  // by file; null: cannot be decoded
  std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
};

}  // namespace engine::desktop
