/*
 * Finds sound files by resource path, measures wav files, and holds one runtime's clip cache,
 * backend and recent one-shots. LoadClip and the field codec both go through FindClip and so share
 * the cache; LoadClip logs the reason for a failure, while the codec passes it back to its caller.
 * One-shots gather in a bounded queue until TakeOneShots empties it.
 */
#include "engine/audio/audio_system.h"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

// Seconds of sound in a RIFF/WAVE file; 0 when its chunks cannot be read.
double WavLength(const std::filesystem::path& file) {
  // Walks the chunks in file order and divides the data size by the byte rate: 176400 bytes at
  // 88200 bytes per second give 2 s.
  std::ifstream in(file, std::ios::binary);
  std::array<char, 12> riff{};
  if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return 0;
  }
  uint32_t byteRate = 0;
  std::array<unsigned char, 8> chunk{};
  while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
    // The size is stored low byte first. The top byte is widened before its shift, since shifting
    // it as an int could run into the sign bit.
    uint32_t size = chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (static_cast<uint32_t>(chunk[7]) << 24);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
      byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (static_cast<uint32_t>(fmt[11]) << 24);
      // Chunks are padded to an even length and the size leaves the padding out. A 17-byte chunk
      // has 1 byte left after the 16 read, plus 1 of padding, so 2 are skipped.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      // The rate must have been read already: a data chunk that comes before the format chunk
      // gives 0.
      return byteRate ? static_cast<double>(size) / byteRate : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<HeadlessAudio>(runtime.clock())) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Runtime& runtime) {
  if (auto* s = runtime.GetSystem<AudioSystem>()) return *s;
  return *runtime.AddSystem(std::make_unique<AudioSystem>(runtime));
}

AudioSystem& AudioSystem::Current() { return Of(Runtime::Current()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    LogError("AudioSystem::SetBackend: no backend given; keeping the current one");
    return;
  }
  // The old backend is destroyed here, so pointers from headless() go stale, and nothing replays
  // its running sounds to the new one.
  backend_ = std::move(backend);
}

HeadlessAudio* AudioSystem::headless() { return dynamic_cast<HeadlessAudio*>(backend_.get()); }

void AudioSystem::NoteOneShot(OneShot shot) {
  // With 256 kept, the 257th pushes out the oldest and raises the dropped count to 1.
  if (oneShots_.size() == kKeptOneShots) {
    oneShots_.pop_front();
    ++droppedOneShots_;
  }
  oneShots_.push_back(std::move(shot));
}

AudioSystem::OneShotsPlayed AudioSystem::TakeOneShots() {
  OneShotsPlayed played{{oneShots_.begin(), oneShots_.end()}, droppedOneShots_};
  oneShots_.clear();
  droppedOneShots_ = 0;
  return played;
}

AudioClipRef AudioSystem::LoadClip(std::string_view path) {
  std::string why;
  AudioClipRef clip = FindClip(path, why);
  if (!clip) LogError(why);
  return clip;
}

AudioClipRef AudioSystem::FindClip(std::string_view path, std::string& why) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::string name(path);
  if (!IsSafeRelativePath(name)) {
    why = "audio clip '" + name + "' is not a plain resource path";
    return nullptr;
  }
  std::string base = "Resources/" + name;
  auto clip = std::make_shared<AudioClip>();
  clip->path = name;
  // A .wav wins over an .ogg of the same name. An .ogg keeps length 0, so a source playing it
  // counts as playing until stopped.
  if (auto wav = runtime_.resources().Locate(base + ".wav")) {
    clip->file = *wav;
    clip->length = WavLength(*wav);
    if (clip->length <= 0) LogWarning("audio clip '" + name + "': " + base + ".wav has no readable length; it plays until stopped");
  } else if (auto ogg = runtime_.resources().Locate(base + ".ogg")) {
    clip->file = *ogg;
  } else {
    why = "audio clip '" + name + "' not found (no " + base + ".wav or .ogg)";
    return nullptr;
  }
  // Only found clips are cached, so a missing path is searched for again at each request.
  clips_.emplace(name, clip);
  return clip;
}

AudioClipRef AudioClip::Load(std::string_view path) { return AudioSystem::Current().LoadClip(path); }

bool FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const Json& v, LoadContext& ctx, std::string& err) {
  return ReadResourcePath(out, v, ctx, err, "clip", [](Runtime& rt, const std::string& path, std::string& why) {
    return AudioSystem::Of(rt).FindClip(path, why);
  });
}

}  // namespace engine
