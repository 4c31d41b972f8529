#pragma once
// TextPainter: draws labels with SDL_ttf. A label's runs (rich text) are laid out in lines that wrap at
// spaces within its rectangle, drawn once into a texture and kept while the label shows the same text,
// so an unchanged label costs one copy a frame. Fonts are opened at the output size (the logical size
// times the window's scale), so text is sharp at any window size.
//
// Without a usable font the labels are drawn as outlined boxes of their colour (one log line said why).

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/desktop/font_finder.h"
#include "engine/desktop/sdl_handles.h"
#include "engine/ui/text.h"

namespace engine::desktop {

class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, FontChoice font);

  bool hasFont() const { return hasFont_; }
  // The font at `pixelSize` output pixels; null without a font.
  TTF_Font* Font(int pixelSize, bool bold = false, bool italic = false);

  // Draws the label in `box` (output pixels), its sizes scaled by `scale`.
  void Draw(const Text& text, const SDL_FRect& box, float scale);
  // Lets go of the textures of labels that have not been drawn for a while; once per painted frame.
  void EndFrame();

  size_t cachedTextures() const { return laid_.size(); }

 private:
  struct Laid {
    TextureHandle texture;
    int width = 0, height = 0;
    uint64_t lastDrawn = 0;
  };
  Laid Layout(const Text& text, float maxWidth, float scale);

  TtfLibrary ttf_;  // first in, last out: the fonts close before the library does
  SDL_Renderer* renderer_;
  std::filesystem::path file_;
  bool hasFont_ = false;
  std::map<std::tuple<int, bool, bool>, FontHandle> fonts_;
  std::unordered_map<std::string, Laid> laid_;
  uint64_t frame_ = 0;
};

}  // namespace engine::desktop
