#pragma once
// Owning handles for SDL objects, and SDL subsystems held for as long as a part of the front end needs
// them. SDL counts subsystem users, so the window and the sound can come and go independently.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>

namespace engine::desktop {

template <class T, void (*Free)(T*)>
struct SdlFree {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, SDL_FreeSurface>>;
using FontHandle = std::unique_ptr<TTF_Font, SdlFree<TTF_Font, TTF_CloseFont>>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, SdlFree<Mix_Chunk, Mix_FreeChunk>>;

// An SDL subsystem (SDL_INIT_VIDEO, SDL_INIT_AUDIO, SDL_INIT_EVENTS) held while this lives.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags) : flags_(flags) {
    if (SDL_InitSubSystem(flags) == 0) {
      held_ = true;
    } else {
      error_ = SDL_GetError();
    }
  }
  ~SdlSubsystem() {
    if (held_) SDL_QuitSubSystem(flags_);
  }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool held() const { return held_; }
  const std::string& error() const { return error_; }

 private:
  Uint32 flags_;
  bool held_ = false;
  std::string error_;
};

// SDL_ttf, held while this lives (TTF_Init and TTF_Quit count their users too).
class TtfLibrary {
 public:
  TtfLibrary() : held_(TTF_Init() == 0) {}
  ~TtfLibrary() {
    if (held_) TTF_Quit();
  }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool held() const { return held_; }

 private:
  bool held_;
};

}  // namespace engine::desktop
