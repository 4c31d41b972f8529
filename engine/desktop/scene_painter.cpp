/*
 * Draws one frame back to front: background, world sprites, particle bursts, then the UI, all
 * clipped to the letterboxed picture. Paint runs these steps in order; the world pass gathers
 * enabled components from active objects, and the UI pass walks a list that CollectUi has already
 * put in paint order. Logical positions are y-up and pass through the letterbox to SDL's y-down
 * output pixels. Textures are cached and shared, so their colour is set again right before each
 * copy.
 */
#include "engine/desktop/scene_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace engine::desktop {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetDrawColor(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

// The plain copy when nothing turns or flips: the software renderer's turning path is many times slower.
void Copy(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
          const SDL_FPoint& centre, int flip) {
  if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3) {
    SDL_RenderCopyF(r, texture, src, &dst);
  } else {
    SDL_RenderCopyExF(r, texture, src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

struct WorldSprite {
  const GameObject* object;
  const SpriteRenderer* renderer;
};

// The sprite's area (its own size, or the tiled size) with its pivot on the object, in output pixels;
// tiles repeat from the area's bottom-left corner, the last ones cut to fit.
void DrawSprite(SDL_Renderer* r, SDL_Texture* texture, const SpriteRenderer& sr, const Transform& t, Vec2 pivotOut,
                float pixelsPerUnit) {
  const Sprite& s = *sr.sprite;
  const Vec3 scale = t.lossyScale();
  const Vec2 unit = s.worldSize();
  const Vec2 area = sr.drawMode == SpriteDrawMode::Tiled ? sr.size : unit;
  const float sx = std::fabs(scale.x) * pixelsPerUnit, sy = std::fabs(scale.y) * pixelsPerUnit;
  const float w = area.x * sx, h = area.y * sy;
  if (w <= 0 || h <= 0) return;
  // The pivot is a fraction measured from the bottom-left, while output y grows downwards: with
  // pivot.y 0.25 and h 100, the top edge lies 75 pixels above the pivot.
  const float left = pivotOut.x - s.pivot.x * w, top = pivotOut.y - (1 - s.pivot.y) * h;
  const double angle = -t.eulerZ();  // the world turns counter-clockwise, SDL clockwise
  int flip = SDL_FLIP_NONE;
  // A flip flag and a negative scale cancel each other out, so the image is mirrored only when
  // exactly one of them holds.
  if (sr.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (sr.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
  Tint(texture, sr.color);

  const float tileW = unit.x * sx, tileH = unit.y * sy;
  // Tiles under a pixel wide or high are not repeated, as the loops below would take a huge number
  // of steps; the image is stretched over the area instead.
  if (sr.drawMode != SpriteDrawMode::Tiled || tileW < 1 || tileH < 1) {
    SDL_FRect dst{left, top, w, h};
    SDL_FPoint centre{pivotOut.x - left, pivotOut.y - top};
    Copy(r, texture, nullptr, dst, angle, centre, flip);
    return;
  }
  int texW = 1, texH = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  // Rows go up from the bottom edge: with h 100 and tileH 40 they start at 0, 40 and 80, the last
  // one 20 high. A remainder of half a pixel or less is dropped.
  for (float y = 0; y < h - 0.5f; y += tileH) {
    const float th = std::min(tileH, h - y);
    for (float x = 0; x < w - 0.5f; x += tileW) {
      const float tw = std::min(tileW, w - x);
      // A cut tile takes the matching part of the image, its bottom rows and left columns: at th
      // 20 of 40, a 64-pixel-high texture is read from row 32 for 32 rows.
      SDL_Rect src{0, static_cast<int>(std::lround(texH * (1 - th / tileH))),
                   std::max(1, static_cast<int>(std::lround(texW * tw / tileW))),
                   std::max(1, static_cast<int>(std::lround(texH * th / tileH)))};
      SDL_FRect dst{left + x, top + h - y - th, tw, th};
      // The centre is relative to each tile's own corner, so every tile turns about the same
      // output point and the area rotates as one piece.
      SDL_FPoint centre{pivotOut.x - dst.x, pivotOut.y - dst.y};
      Copy(r, texture, &src, dst, angle, centre, flip);
    }
  }
}

// A burst of sparks flying out from the effect's object over its duration (a second when it has none).
void DrawBurst(SDL_Renderer* r, const ParticleSystem& effect, Vec2 centre, float pixelsPerUnit) {
  const double period = effect.duration > 0 ? effect.duration : 1.0;
  double t = Time::time() - effect.startedAt();
  // A looping effect starts over each period, and so does one without a duration; others hold at p
  // = 1, where the sparks are fully transparent.
  if (effect.loop || effect.duration <= 0) t = std::fmod(t, period);
  const float p = static_cast<float>(std::clamp(t / period, 0.0, 1.0));
  const float radius = (0.3f + 1.7f * p) * pixelsPerUnit;
  const float side = std::max(2.0f, 0.16f * pixelsPerUnit * (1 - 0.5f * p));
  constexpr int kSparks = 16;
  for (int i = 0; i < kSparks; ++i) {
    // The offsets come from the spark's index, not a random source, so each spark keeps its
    // direction between frames. The even spacing is 22.5 degrees.
    const float a = static_cast<float>(i) * 2 * kPi / kSparks + 0.3f * std::sin(static_cast<float>(i) * 7.1f);
    const float reach = radius * (0.7f + 0.3f * std::fabs(std::sin(static_cast<float>(i) * 12.9f)));
    SDL_FRect spark{centre.x + std::cos(a) * reach - side / 2, centre.y - std::sin(a) * reach - side / 2, side, side};
    const Uint8 alpha = Byte(1 - p);
    if (i % 2) {
      SDL_SetRenderDrawColor(r, 255, 214, 80, alpha);
    } else {
      SDL_SetRenderDrawColor(r, 255, 255, 255, alpha);
    }
    SDL_RenderFillRectF(r, &spark);
  }
}

}  // namespace

SDL_FRect ScenePainter::OutputRect(const Rect& logical, const Letterbox& box) const {
  Vec2 topLeft = box.ToOutput({logical.min.x, logical.min.y + logical.size.y});
  return {topLeft.x, topLeft.y, logical.size.x * box.scale, logical.size.y * box.scale};
}

void ScenePainter::Paint(Runtime& runtime, const Letterbox& box, const UIButton* pressed) {
  SDL_Rect picture{static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(std::lround(box.width)),
                   static_cast<int>(std::lround(box.height))};
  const bool bars = picture.x > 0 || picture.y > 0 || picture.w < box.outputWidth || picture.h < box.outputHeight;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderFillRect(renderer_, &picture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Keeps sprites that reach past the view off the bars. It is lifted after the UI, or the next
  // background fill would still be cut to this picture after a resize.
  SDL_RenderSetClipRect(renderer_, &picture);
  PaintWorld(runtime, box);
  PaintUi(CollectUi(runtime), box, pressed);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.EndFrame();
}

void ScenePainter::PaintWorld(Runtime& runtime, const Letterbox& box) {
  Ref<Camera> camera = Camera::main();
  if (!camera || camera->orthographicSize <= 0) return;
  // orthographicSize is half the view's height in world units: at 5, with a logical height of
  // 1080, a unit is 108 logical pixels, or 54 output pixels at a box scale of 0.5.
  const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2 * camera->orthographicSize) * box.scale;

  std::vector<WorldSprite> sprites;
  std::vector<const ParticleSystem*> effects;
  for (const Ref<GameObject>& o : runtime.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (c->IsGone()) continue;
      if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->enabled() && sr->sprite) {
        sprites.push_back({o.get(), sr});
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->enabled() && ps->isPlaying()) {
        effects.push_back(ps);
      }
    }
  }
  // The sort has to be stable, so that sprites of equal order keep the sequence in which
  // AllObjects listed them.
  std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
    return a.renderer->sortingOrder < b.renderer->sortingOrder;
  });
  for (const WorldSprite& s : sprites) {
    const Transform& t = s.object->transform();
    Vec2 pivot = box.ToOutput(camera->WorldToScreenPoint(t.position()).xy());
    DrawSprite(renderer_, sprites_.Get(*s.renderer->sprite), *s.renderer, t, pivot, pixelsPerUnit);
  }
  // Effects come after the whole sorted list, so they cover sprites of any sorting order.
  for (const ParticleSystem* effect : effects) {
    Vec2 centre = box.ToOutput(camera->WorldToScreenPoint(effect->gameObject()->transform().position()).xy());
    DrawBurst(renderer_, *effect, centre, pixelsPerUnit);
  }
}

void ScenePainter::PaintUi(const std::vector<UiItem>& items, const Letterbox& box, const UIButton* pressed) {
  for (const UiItem& item : items) {
    const SDL_FRect r = OutputRect(item.rect, box);
    if (item.image) {
      Color tint = item.image->color;
      float shade = 1;
      if (item.button && !item.button->interactable) shade = 0.55f;
      // Set after the disabled shade, so a pressed button gets 0.75 even if it is not
      // interactable.
      if (item.button && item.button == pressed) shade = 0.75f;
      tint = {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
      const float fill = item.image->fillAmount();
      if (item.image->sprite) {
        SDL_Texture* texture = sprites_.Get(*item.image->sprite);
        int texW = 1, texH = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        // The source is cut along with the target, so a partial fill uncovers the image from the
        // left without squeezing it: at 0.25 a 200-pixel texture gives its first 50 columns.
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(texW * fill))), texH};
        SDL_FRect dst{r.x, r.y, r.w * fill, r.h};
        Tint(texture, tint);
        if (fill > 0) SDL_RenderCopyF(renderer_, texture, &src, &dst);
      } else {
        SDL_FRect dst{r.x, r.y, r.w * fill, r.h};
        SetDrawColor(renderer_, tint);
        SDL_RenderFillRectF(renderer_, &dst);
      }
    }
    if (item.slider) {
      const Slider& s = *item.slider;
      const float span = s.maxValue() - s.minValue();
      // A range of zero width gives 0 instead of a division by zero. From 0 to 10, a value of 4
      // gives 0.4, filling 80 pixels of a 200-pixel slider.
      const float f = span != 0 ? std::clamp((s.value() - s.minValue()) / span, 0.0f, 1.0f) : 0.0f;
      SDL_FRect filled{r.x, r.y + r.h * 0.3f, r.w * f, r.h * 0.4f};
      SDL_SetRenderDrawColor(renderer_, 245, 197, 66, 255);
      SDL_RenderFillRectF(renderer_, &filled);
      const float side = r.h * 1.1f;
      SDL_FRect handle{r.x + r.w * f - side / 2, r.y + (r.h - side) / 2, side, side};
      SDL_SetRenderDrawColor(renderer_, 40, 40, 48, 255);
      SDL_RenderFillRectF(renderer_, &handle);
      SDL_FRect inner{handle.x + 3, handle.y + 3, handle.w - 6, handle.h - 6};
      SDL_SetRenderDrawColor(renderer_, 250, 250, 250, 255);
      SDL_RenderFillRectF(renderer_, &inner);
    }
    if (item.text) text_.Draw(*item.text, r, box.scale);
  }
}

}  // namespace engine::desktop
