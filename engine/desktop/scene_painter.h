#pragma once
// ScenePainter: one frame of the game as the player sees it, drawn into an SDL renderer:
//   1. bars around the picture, the picture's background;
//   2. the world through the main camera's orthographic view: sprites by sorting order (the one made
//      first goes first when equal), at their transform's position, rotation and scale, tinted and
//      flipped; playing particle effects as a simple burst of sparks;
//   3. the UI canvases over it (see ui_layout.h): images (sprite or plain colour, fill amount), sliders'
//      fill and handle, labels.
// Painting reads the game's state and changes nothing in it.

#include <SDL2/SDL.h>

#include <vector>

#include "engine/desktop/letterbox.h"
#include "engine/desktop/sprite_textures.h"
#include "engine/desktop/text_painter.h"
#include "engine/desktop/ui_layout.h"

namespace engine {
class Runtime;
}

namespace engine::desktop {

class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextPainter& text)
      : renderer_(renderer), sprites_(sprites), text_(text) {}

  // `pressed` is the button the pointer holds down, drawn darker; null for none.
  void Paint(Runtime& runtime, const Letterbox& box, const UIButton* pressed = nullptr);

  // The picture's background where no sprite covers it.
  static constexpr SDL_Color kBackground{36, 71, 107, 255};

 private:
  void PaintWorld(Runtime& runtime, const Letterbox& box);
  void PaintUi(const std::vector<UiItem>& items, const Letterbox& box, const UIButton* pressed);
  SDL_FRect OutputRect(const Rect& logical, const Letterbox& box) const;

  SDL_Renderer* renderer_;
  SpriteTextures& sprites_;
  TextPainter& text_;
};

}  // namespace engine::desktop
