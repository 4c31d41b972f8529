#pragma once
// SpriteTextures: the renderer's texture of each sprite, read from its PNG once. A sprite whose image
// is missing or unreadable gets one log line and a stand-in texture (a magenta and black check that
// nobody mistakes for art), drawn at the sprite's size so the layout stays as it should be.

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "engine/desktop/sdl_handles.h"
#include "engine/render/sprite.h"

namespace engine::desktop {

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Never null while the renderer works: the sprite's texture or the stand-in.
  SDL_Texture* Get(const Sprite& sprite);
  bool IsStandIn(const Sprite& sprite) const;

 private:
  SDL_Texture* StandIn();

  SDL_Renderer* renderer_;
  std::map<std::string, TextureHandle, std::less<>> textures_;  // by sprite path; null: the stand-in
  TextureHandle standIn_;
};

}  // namespace engine::desktop
