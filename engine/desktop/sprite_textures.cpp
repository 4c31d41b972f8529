/*
 * Loads each sprite's image into a texture on first use and returns the cached one afterwards.
 * Failures stay in the same map as null entries, which IsStandIn looks for and for which Get hands
 * out one shared check texture.
 */
#include "engine/desktop/sprite_textures.h"

#include <SDL2/SDL_image.h>

#include <array>

#include "engine/core/log.h"

namespace engine::desktop {

SDL_Texture* SpriteTextures::Get(const Sprite& sprite) {
  auto it = textures_.find(sprite.path);
  if (it == textures_.end()) {
    TextureHandle texture;
    if (sprite.image.empty()) {
      LogError("sprite '" + sprite.path + "' has no image; drawn as a stand-in");
    } else if (SurfaceHandle pixels{IMG_Load(sprite.image.c_str())}; !pixels) {
      LogError("sprite '" + sprite.path + "': " + sprite.image.string() + " cannot be read (" + IMG_GetError() +
               "); drawn as a stand-in");
    } else {
      texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
      if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
      } else {
        LogError("sprite '" + sprite.path + "': no texture (" + SDL_GetError() + "); drawn as a stand-in");
      }
    }
    // Stored even when null: without the entry, every later frame would read the file and log
    // again.
    it = textures_.emplace(sprite.path, std::move(texture)).first;
  }
  return it->second ? it->second.get() : StandIn();
}

bool SpriteTextures::IsStandIn(const Sprite& sprite) const {
  auto it = textures_.find(sprite.path);
  // False as well for a sprite that Get has not been asked for yet.
  return it != textures_.end() && !it->second;
}

SDL_Texture* SpriteTextures::StandIn() {
  if (!standIn_) {
    std::array<Uint32, 16> check{};
    // Magenta where column and row lie in the same half of the grid: indices 0 and 10 are magenta,
    // 2 is black.
    for (int i = 0; i < 16; ++i) check[i] = ((i % 4 < 2) == (i / 4 < 2)) ? 0xFFFF00FFu : 0xFF000000u;
    standIn_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4));
    if (standIn_) {
      SDL_UpdateTexture(standIn_.get(), nullptr, check.data(), 4 * sizeof(Uint32));
      SDL_SetTextureScaleMode(standIn_.get(), SDL_ScaleModeNearest);
    }
  }
  return standIn_.get();
}

}  // namespace engine::desktop
